// The headless report names its fields by hand: Globals::visit lists every
// global, each kind's fields() its own. These tests read the headers, so a field
// added without its line in the report fails here instead of going missing.

#include "platform/runtime/Entity.hpp"
#include "shell/Globals.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace md {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(MOONDASH_SOURCE_DIR) / "src";
const fs::path kUnreported = fs::path(MOONDASH_SOURCE_DIR) / "tests/app/UnreportedFields.txt";

// A file that cannot be opened gives an empty string, not an error, so a missing Globals.hpp shows
// up only when the search for its struct fails.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The text with comments and string literals blanked out.
std::string code(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // The newline that ends the comment is put back, so the words on either side of it stay
        // apart.
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n')
                ++i;
            out += '\n';
        } else if (s.compare(i, 2, "/*") == 0) {
            // i ends on the closing slash and the loop steps past it. An unclosed comment drops
            // the rest of the text.
            i = s.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            ++i;
            out += ' ';
        } else if (s[i] == '"' || s[i] == '\'') {
            const char q = s[i];
            out += q;
            // Only the two quotes survive: "x, y" becomes "", so commas, braces and semicolons in
            // literals cannot upset the readers below. A backslash takes the next character with
            // it, so an escaped quote does not end the literal.
            for (++i; i < s.size() && s[i] != q; ++i)
                if (s[i] == '\\')
                    ++i;
            out += q;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    const size_t b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The text between the brace at `open` and its match.
std::string braced(const std::string& s, size_t open) {
    // `open` must be the index of a '{': that brace lifts the depth to 1, and the '}' that brings
    // it back to 0 is its match. Without a match the result is empty.
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == '{')
            ++depth;
        else if (s[i] == '}' && --depth == 0)
            return s.substr(open + 1, i - open - 1);
    }
    return {};
}

bool opens(char c) {
    return c == '(' || c == '{' || c == '[' || c == '<';
}
bool closes(char c) {
    return c == ')' || c == '}' || c == ']' || c == '>';
}

// Pieces of `s` split at `sep` outside brackets; `<>` count as brackets.
std::vector<std::string> splitTop(const std::string& s, char sep) {
    // Starts with one empty piece, so the result has at least one element and callers may take
    // [0]. "double a = 0, b{1}, c" gives three pieces at ',', while "std::array<std::array<int,
    // 4>, 2> grid{}" stays whole because its commas lie at depths 2 and 1.
    std::vector<std::string> out(1);
    int depth = 0;
    for (char c : s) {
        if (opens(c))
            ++depth;
        else if (closes(c))
            --depth;
        if (c == sep && depth == 0)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The type is kept as the text written in the header, and isValue compares it as such.
struct Member {
    std::string type, name;
    bool isPublic;
};

// The data members declared in a class body, in order. Functions, types,
// statics and aliases are left out.
std::vector<Member> members(const std::string& body, bool publicByDefault) {
    // Collects characters in cur until a declaration ends at bracket depth 0, then lets flush
    // decide whether it declares data. Access labels switch isPublic for the members after them.
    std::vector<Member> out;
    bool isPublic = publicByDefault;
    std::string cur;
    int depth = 0;
    // Takes one finished declaration out of cur and adds a Member for each name in it, or nothing
    // if it is not a data member.
    auto flush = [&] {
        std::string st = trim(cur);
        cur.clear();
        if (!st.empty() && st.back() == ';')
            st.pop_back();
        static const std::regex skip(
            R"(^(using|static|enum|friend|struct|class|template|typedef|virtual|explicit|constexpr|inline|operator|~)\b.*)");
        if (st.empty() || std::regex_match(st, skip))
            return;
        const std::vector<std::string> parts = splitTop(st, ',');
        // A '(' outside template brackets before any initializer: a function.
        std::string head = splitTop(parts[0], '=')[0];
        // Cutting the initializer off first keeps a call in it, as in "= f(1)", from passing for a
        // parameter list.
        head = head.substr(0, head.find('{'));
        // In "std::function<void(World&)> hook" the '(' comes at angle 1 and is passed over; in
        // "void f(int x)" it comes at angle 0, which marks a function.
        int angle = 0;
        for (char c : head) {
            angle += c == '<' ? 1 : c == '>' ? -1 : 0;
            if (c == '(' && angle == 0)
                return;
        }
        std::string type;
        for (size_t i = 0; i < parts.size(); ++i) {
            std::string d = parts[i];
            // find gives npos for a missing character, so min picks the earliest one present, or
            // keeps the whole piece if there is none. What is left ends with the member's name.
            d = d.substr(0, std::min({d.find('='), d.find('{'), d.find('[')}));
            static const std::regex last(R"(([A-Za-z_]\w*)\s*$)");
            std::smatch m;
            if (!std::regex_search(d, m, last))
                continue;
            // Only the first piece carries the type. "double a = 0, b{1}, c" yields double from
            // the text before a, and b and c reuse it.
            if (i == 0)
                type = trim(d.substr(0, static_cast<size_t>(m.position(1))));
            out.push_back({type, m[1], isPublic});
        }
    };
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        cur += c;
        if (c == '(' || c == '{' || c == '[')
            ++depth;
        else if (c == ')' || c == '}' || c == ']')
            --depth;
        // Inside brackets characters are only gathered, so the ';' of a statement in a function
        // body does not end a declaration.
        if (depth != 0)
            continue;
        if (c == ';') {
            flush();
        } else if (c == '}') {
            // An inline function's body ends its declaration; a braced
            // initializer is followed by ';'.
            const std::string st = trim(cur);
            // "int g() const { return 1; }" has a '(' before its brace and is dropped here;
            // "grid{}" has none and stays in cur until its ';' arrives.
            const size_t brace = st.find('{');
            const std::string before = st.substr(0, brace);
            if (before.find('(') != std::string::npos && before.find('=') == std::string::npos)
                cur.clear();
        } else if (c == ':' && (i + 1 >= body.size() || body[i + 1] != ':') &&
                   (i == 0 || body[i - 1] != ':')) {
            // cur has been emptied by the previous declaration, so a real label stands alone in
            // it. The ':' before a constructor's initializers yields other text, which stays in
            // cur.
            const std::string label = trim(cur.substr(0, cur.size() - 1));
            if (label == "public" || label == "private" || label == "protected") {
                isPublic = label == "public";
                cur.clear();
            }
        }
    }
    return out;
}

// base is the name as written after "public", and serves as the key for looking up the parent in
// the same map.
struct Kind {
    std::string name, base;
    std::vector<Member> members;
};

// Every class of src/ that derives from Entity, directly or through another kind.
std::map<std::string, Kind> kinds() {
    std::map<std::string, Kind> all;
    // The pattern ends with the class's opening brace, so forward declarations do not match and
    // the last matched character gives the place where braced() starts.
    static const std::regex decl(
        R"((class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+)\s*\{)");
    for (const auto& f : fs::recursive_directory_iterator(kSource)) {
        if (f.path().extension() != ".hpp")
            continue;
        const std::string text = code(readFile(f.path()));
        for (std::sregex_iterator it(text.begin(), text.end(), decl), end; it != end; ++it) {
            const std::smatch& m = *it;
            const size_t open = static_cast<size_t>(m.position(0) + m.length(0) - 1);
            // Members before the first access label are public in a struct and private in a class.
            all[m[2]] = {m[2], m[3], members(braced(text, open), m[1] == "struct")};
        }
    }
    std::map<std::string, Kind> out;
    for (const auto& [name, k] : all) {
        // Follows the bases upwards until it meets Entity or a name that was not read from src/.
        // Only chains that reach Entity are kept, so helper classes with another root drop out.
        std::string b = k.base;
        while (b != "Entity" && all.count(b))
            b = all[b].base;
        if (b == "Entity")
            out[name] = k;
    }
    return out;
}

// Every word of every K::fields(FieldVisitor&) body in src/, by class.
std::map<std::string, std::set<std::string>> wordsOfFields() {
    std::map<std::string, std::set<std::string>> out;
    static const std::regex def(R"((\w+)::fields\s*\(\s*FieldVisitor\s*&\s*\w*\s*\)\s*const\s*\{)");
    static const std::regex word(R"([A-Za-z_]\w*)");
    for (const auto& f : fs::recursive_directory_iterator(kSource)) {
        if (f.path().extension() != ".cpp" && f.path().extension() != ".hpp")
            continue;
        // code() empties string literals, so a field counts only if the body uses it as an
        // identifier; its name in quotes alone is not enough.
        const std::string text = code(readFile(f.path()));
        for (std::sregex_iterator it(text.begin(), text.end(), def), end; it != end; ++it) {
            const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
            const std::string body = braced(text, open);
            // Creates the class's entry even when the body holds no words, and further bodies for
            // the same class name add to the same set.
            std::set<std::string>& words = out[(*it)[1]];
            for (std::sregex_iterator w(body.begin(), body.end(), word), e; w != e; ++w)
                words.insert(w->str());
        }
    }
    return out;
}

// UnreportedFields.txt: "Kind: field field ..." lines, # comments.
std::map<std::string, std::set<std::string>> unreportedList() {
    std::map<std::string, std::set<std::string>> out;
    std::istringstream in(readFile(kUnreported));
    std::string line;
    while (std::getline(in, line)) {
        // The comment goes first, so a colon behind '#' does not make a line an entry. find gives
        // npos without a '#', which keeps the whole line.
        line = trim(line.substr(0, line.find('#')));
        const size_t colon = line.find(':');
        if (line.empty() || colon == std::string::npos)
            continue;
        std::istringstream names(line.substr(colon + 1));
        // Two lines for the same kind are merged into one set.
        std::set<std::string>& set = out[trim(line.substr(0, colon))];
        for (std::string n; names >> n;)
            set.insert(n);
    }
    return out;
}

// Compares the exact spelling of the type, so containers, pointers and types outside this list are
// not asked for in the report.
bool isValue(const std::string& type) {
    static const std::set<std::string> values = {
        "double", "float", "int", "bool", "std::string", "Rgb", "uint64_t", "int64_t", "EntityId"};
    return values.count(type) > 0;
}

TEST(ReportCoverage, TheHeaderReaderFindsMembersAndSkipsWhatIsNot) {
    const std::string body = R"(
        double a = 0, b{1}, c;
        std::string s = "x, y";
        std::array<std::array<int, 4>, 2> grid{};
        std::function<void(World&)> hook;
        void f(int x);
        std::vector<int> list(int n) const;
        int g() const { return 1; }
        explicit K(int v) : a(v) {}
        static constexpr double kMax = 3;
        enum class Phase { Soft, Hard };
    private:
        double hidden_ = 0;
    )";
    // The sample covers the hard cases: several names in one declaration, commas and a '(' inside
    // template brackets, an inline body, and a label that changes access.
    const std::vector<Member> got = members(code(body), true);
    std::vector<std::string> names;
    for (const Member& m : got)
        names.push_back(m.name + (m.isPublic ? "" : " (private)"));
    EXPECT_EQ(names,
              (std::vector<std::string>{"a", "b", "c", "s", "grid", "hook", "hidden_ (private)"}));
    // s is the fourth name, after a, b and c, so its type also shows that a new declaration does
    // not keep the double of the one before.
    EXPECT_EQ(got[3].type, "std::string");
}

TEST(ReportCoverage, GlobalsVisitNamesEveryDeclaredFieldInOrder) {
    const std::string header = code(readFile(kSource / "shell/Globals.hpp"));
    const size_t at = header.find("struct Globals {");
    ASSERT_NE(at, std::string::npos);
    std::vector<std::string> declared;
    for (const Member& m : members(braced(header, header.find('{', at)), true))
        declared.push_back(m.name);
    // With an empty list the loop below would check nothing, so a reader that finds too little has
    // to fail here.
    ASSERT_GT(declared.size(), 100u) << "the reader lost Globals' fields";

    // Keeps the names in the order visit() gives them and ignores the values, so the state of G
    // does not matter.
    struct Names : FieldVisitor {
        std::vector<std::string> names;
        void field(std::string_view n, double) override { names.emplace_back(n); }
        void field(std::string_view n, const std::string&) override { names.emplace_back(n); }
    } visited;
    G.visit(visited);

    // The set gives one readable failure for each missing global; the comparison of the vectors
    // after it also catches repeated, extra and misplaced names.
    const std::set<std::string> seen(visited.names.begin(), visited.names.end());
    for (const std::string& d : declared)
        EXPECT_TRUE(seen.count(d)) << "Globals::visit leaves out " << d;
    EXPECT_EQ(visited.names, declared) << "every global once, in declaration order";
}

TEST(ReportCoverage, EveryPublicValueOfEveryKindIsReportedOrListedAsLeftOut) {
    const auto all = kinds();
    // The loops below pass without checking anything if no kinds were found, so the size and three
    // known names are tested first.
    ASSERT_GT(all.size(), 20u) << "the reader lost the kinds";
    ASSERT_TRUE(all.count("Player") && all.count("RoomGame") && all.count("ParticleSystem"));
    const auto reported = wordsOfFields();
    // Not const: names are struck off as their members turn up, and what remains at the end is out
    // of date.
    auto listed = unreportedList();

    for (const auto& [name, kind] : all) {
        // A kind's fields() and those of the kinds it derives from.
        std::set<std::string> words;
        // Climbs from the kind through its bases, so a member that a base's fields() names counts
        // as reported for the derived kind too. The climb ends at the first name that is not in
        // the map.
        for (std::string k = name; all.count(k); k = all.at(k).base)
            if (reported.count(k))
                words.insert(reported.at(k).begin(), reported.at(k).end());
        // A kind without a line in the list gets an empty set here, which the last loop passes
        // over without a failure.
        std::set<std::string>& left = listed[name];
        for (const Member& m : kind.members) {
            if (!m.isPublic || !isValue(m.type))
                continue;
            const bool inReport = words.count(m.name) > 0;
            // erase returns how many names it removed, so this both asks whether the field is
            // listed and strikes it off. It runs for reported fields too, so a field in both
            // places fails once below and not again among the leftovers.
            const bool inList = left.erase(m.name) > 0;
            EXPECT_TRUE(inReport || inList)
                << name << "::" << m.name << " is not in the report: name it in " << name
                << "::fields(), or add it to " << name << "'s line of " << kUnreported
                << " if the report leaves it out on purpose";
            EXPECT_FALSE(inReport && inList)
                << name << "::" << m.name << " is reported: take it off " << kUnreported;
        }
    }
    // Names still here matched no public value: the field or its kind is gone or renamed, has
    // become private, or has a type that isValue does not know.
    for (const auto& [name, rest] : listed)
        for (const std::string& n : rest)
            ADD_FAILURE() << kUnreported << " lists " << name << "::" << n
                          << ", which is no public value of that kind any more";
}

} // namespace
} // namespace md
