#pragma once

// The one description of what a type reports: a table of names and members,
// walked for the headless report, its trace and any reset to the defaults.
//
//     constexpr auto kFields = fieldTable<RoomGame>({
//         field<&RoomGame::camVel>("camVel"),
//         worked<RoomGame>("viewLeft", [](const RoomGame& r) { return r.world().view().left; }),
//     });
//
// and a member's member: field<&Player::motion, &RunnerMotion::vSpeed>("vSpeed").
// fieldTable checks the table while it compiles: a name left empty, a name
// given twice or a member listed twice does not build.

#include "platform/gfx/Color.hpp"
#include "platform/runtime/Entity.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace md {

template <class T> struct Field {
    std::string_view name;
    // Hands the member's value to a visitor under `name`.
    void (*put)(const T&, std::string_view, FieldVisitor&) = nullptr;
    // Sets the member in `to` to its value in `from`.
    void (*copy)(T& to, const T& from) = nullptr;
    // Where the member lies in an object.
    const void* (*at)(const T&) = nullptr;
    // A value worked out when asked instead of a member: no copy, no place.
    double (*worked)(const T&) = nullptr;
    // Tells members apart while a table is checked (function addresses cannot
    // be compared then in every build); empty for a worked value.
    std::string_view member;
    // A member of T itself, not of one of its members.
    bool direct = false;
    // A set of fields the owner resets together (its own numbering; 0 none).
    int group = 0;
};

namespace fields_detail {

template <class M> struct MemberOf;
template <class C, class V> struct MemberOf<V C::*> { using Owner = C; };

template <auto First, auto...> struct Path {
    using Owner = typename MemberOf<decltype(First)>::Owner;
};

template <auto First, auto... Rest, class O> constexpr auto& reach(O& o) {
    if constexpr (sizeof...(Rest) == 0)
        return o.*First;
    else
        return reach<Rest...>(o.*First);
}

template <class V> void give(FieldVisitor& v, std::string_view name, const V& value) {
    if constexpr (std::is_same_v<V, std::string>)
        v.field(name, value);
    else if constexpr (std::is_same_v<V, Rgb>)
        v.field(name, hexOf(value));
    else {
        static_assert(std::is_arithmetic_v<V>, "a report shows numbers, texts and colours");
        v.field(name, static_cast<double>(value));
    }
}

// Converts to anything, for counting the members of an aggregate.
struct AnyValue {
    template <class U> operator U() const;
};

template <class T, size_t... I> constexpr bool bracesTake(std::index_sequence<I...>) {
    return requires {
        T{(void(I), AnyValue{})...};
    };
}

} // namespace fields_detail

template <auto... Path> using OwnerOf = typename fields_detail::Path<Path...>::Owner;

namespace fields_detail {

// Text that differs from one member path to another.
template <auto... Path> constexpr std::string_view pathKey() {
    return __PRETTY_FUNCTION__;
}

template <auto... Path>
void put(const OwnerOf<Path...>& o, std::string_view name, FieldVisitor& v) {
    give(v, name, reach<Path...>(o));
}
template <auto... Path> void copy(OwnerOf<Path...>& to, const OwnerOf<Path...>& from) {
    reach<Path...>(to) = reach<Path...>(from);
}
template <auto... Path> const void* at(const OwnerOf<Path...>& o) {
    return &reach<Path...>(o);
}

} // namespace fields_detail

// A member (or a member of a member, and so on) reported under `name`.
template <auto... Path>
constexpr Field<OwnerOf<Path...>> field(std::string_view name, int group = 0) {
    Field<OwnerOf<Path...>> f;
    f.name = name;
    f.put = &fields_detail::put<Path...>;
    f.copy = &fields_detail::copy<Path...>;
    f.at = &fields_detail::at<Path...>;
    f.member = fields_detail::pathKey<Path...>();
    f.direct = sizeof...(Path) == 1;
    f.group = group;
    return f;
}

// A number the report shows that no member holds.
template <class T> constexpr Field<T> worked(std::string_view name, double (*get)(const T&)) {
    Field<T> f;
    f.name = name;
    f.worked = get;
    return f;
}

inline constexpr std::string_view kNoName = "a field without a name";
inline constexpr std::string_view kNameTwice = "a name given twice";
inline constexpr std::string_view kMemberTwice = "a member listed twice";

// What is wrong with a table, or nothing.
template <class T> constexpr std::string_view tableProblem(std::span<const Field<T>> table) {
    for (size_t i = 0; i < table.size(); ++i) {
        const Field<T>& f = table[i];
        if (f.name.empty())
            return kNoName;
        for (size_t j = 0; j < i; ++j) {
            if (table[j].name == f.name)
                return kNameTwice;
            if (!f.member.empty() && table[j].member == f.member)
                return kMemberTwice;
        }
    }
    return {};
}

namespace fields_detail {
// Never defined, and no constant: a table that reaches one does not compile,
// and the compiler's message names the fault.
void aFieldHasNoName();
void aNameIsGivenTwice();
void aMemberIsListedTwice();
} // namespace fields_detail

// The table, once it is known to be sound; an unsound one does not compile.
template <class T, size_t N>
consteval std::array<Field<T>, N> fieldTable(const Field<T> (&entries)[N]) {
    std::array<Field<T>, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = entries[i];
    const std::string_view problem = tableProblem<T>(out);
    if (problem == kNoName)
        fields_detail::aFieldHasNoName();
    else if (problem == kNameTwice)
        fields_detail::aNameIsGivenTwice();
    else if (problem == kMemberTwice)
        fields_detail::aMemberIsListedTwice();
    return out;
}

// True when the table names as many members of T itself as the aggregate T
// has, so with no member listed twice it names each of them.
template <class T, size_t N> consteval bool namesEveryMember(const std::array<Field<T>, N>& table) {
    static_assert(std::is_aggregate_v<T>, "only an aggregate's members can be counted");
    for (const Field<T>& f : table)
        if (!f.direct)
            return false;
    return fields_detail::bracesTake<T>(std::make_index_sequence<N>{}) &&
           !fields_detail::bracesTake<T>(std::make_index_sequence<N + 1>{});
}

template <class T>
void visitFields(const T& o, std::span<const Field<std::type_identity_t<T>>> table,
                 FieldVisitor& v) {
    for (const Field<T>& f : table) {
        if (f.put)
            f.put(o, f.name, v);
        else
            v.field(f.name, f.worked(o));
    }
}

// Sets the fields of `group` in `o` to their values in `fresh`.
template <class T>
void resetFields(T& o, std::span<const Field<std::type_identity_t<T>>> table, int group,
                 const T& fresh) {
    for (const Field<T>& f : table)
        if (f.group == group && f.copy)
            f.copy(o, fresh);
}

} // namespace md
