#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace md {

// Answers for names, kept by where the name's characters live: the game names
// sprites and fonts by literals and long-lived strings, so most lookups are one
// slot and a short compare, not a hash of the name and a search. The same
// characters may spell another name by now, hence the compare; two addresses
// sharing a slot only cost a search.
template <class T> class NameSlots {
public:
    struct Slot {
        const char* at = nullptr;
        std::string_view name; // as the owner of the answer keeps it
        T value{};
    };

    Slot& slot(std::string_view name) { return slots_[index(name.data())]; }
    // Does the slot answer for these very characters?
    static bool answers(const Slot& s, std::string_view name) {
        return s.at && s.at == name.data() && s.name == name;
    }
    void clear() { slots_.fill(Slot{}); }

private:
    static constexpr size_t kSlots = 256;
    static size_t index(const char* at) {
        // Fibonacci hashing: the top bits of the product spread nearby addresses.
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(at) * 0x9E3779B97F4A7C15u) >> 56) %
               kSlots;
    }
    std::array<Slot, kSlots> slots_{};
};

} // namespace md
