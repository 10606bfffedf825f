/*
 * Checks tables that name the members of a struct so that its values can be visited and reset.
 * Each entry is made by field, from one member pointer or two for a member of a part, or by
 * worked, from a function. visitFields hands the values to a FieldVisitor, resetFields copies one
 * numbered group from a fresh object, and tableProblem puts a table's fault into words. The checks
 * of namesEveryMember are static asserts, so they fail the build and not a test run.
 */
#include "platform/runtime/Fields.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace md {
namespace {

struct Box {
    double left = 1, width = 2;
};

// Holds the same struct twice, so that one inner member can be reached by two paths and mix-ups
// between the parts show.
struct Sample {
    double speed = 1.5;
    int count = 3;
    bool on = true;
    std::string label = "go";
    Rgb tint{255, 0, 16};
    Box a, b;
};

// What a visitor was handed, as text.
struct Seen : FieldVisitor {
    std::vector<std::pair<std::string, std::string>> got;
    // to_string writes six decimals, so a count of 3 and a true switch arrive as "3.000000" and
    // "1.000000".
    void field(std::string_view n, double v) override { got.emplace_back(n, std::to_string(v)); }
    // The added quotes show in the result which overload was called.
    void field(std::string_view n, const std::string& v) override {
        got.emplace_back(n, "'" + v + "'");
    }
};

// The number after a name is the reset group: speed and on are in 1, label and a.left in 2.
// Entries without a number, such as count and b.left, are touched by neither reset below.
constexpr auto kSample = fieldTable<Sample>({
    field<&Sample::speed>("speed", 1),
    field<&Sample::count>("count"),
    field<&Sample::on>("on", 1),
    field<&Sample::label>("label", 2),
    field<&Sample::tint>("tint"),
    field<&Sample::a, &Box::left>("a.left", 2),
    field<&Sample::a, &Box::width>("a.width"),
    field<&Sample::b, &Box::left>("b.left"),
    field<&Sample::b, &Box::width>("b.width"),
});

// Naming every member of an aggregate, one short of that, a member swapped
// for a worked value, parts' members for the parts.
constexpr auto kBox = fieldTable<Box>({field<&Box::left>("left"), field<&Box::width>("width")});
static_assert(namesEveryMember(kBox));
static_assert(!namesEveryMember(kSample));
constexpr auto kShort = fieldTable<Sample>({
    field<&Sample::speed>("speed"),
    field<&Sample::count>("count"),
    field<&Sample::on>("on"),
    field<&Sample::label>("label"),
    field<&Sample::tint>("tint"),
});
static_assert(!namesEveryMember(kShort));
// Two entries for two members, so counting entries alone would pass this table although width is
// not named.
constexpr auto kWorked = fieldTable<Box>({
    field<&Box::left>("left"),
    worked<Box>("right", [](const Box& b) { return b.left + b.width; }),
});
static_assert(!namesEveryMember(kWorked));

TEST(Fields, AVisitorGetsEachFieldInTableOrderAsANumberOrAText) {
    Sample s;
    // Only one part is changed, so reading a's width for b's would give 2 and not 7.
    s.b.width = 7;
    Seen seen;
    visitFields(s, kSample, seen);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"speed", "1.500000"},   {"count", "3.000000"},  {"on", "1.000000"},
        {"label", "'go'"},       {"tint", "'#ff0010'"},  {"a.left", "1.000000"},
        {"a.width", "2.000000"}, {"b.left", "1.000000"}, {"b.width", "7.000000"},
    };
    EXPECT_EQ(seen.got, want);
}

TEST(Fields, AWorkedValueIsAskedForEachTime) {
    Box b{3, 4};
    Seen seen;
    visitFields(b, kWorked, seen);
    b.width = 10;
    visitFields(b, kWorked, seen);
    // Two visits of two entries each give left, right, left, right, so the worked values sit at 1
    // and 3: 3 + 4 = 7, then 3 + 10 = 13.
    ASSERT_EQ(seen.got.size(), 4u);
    EXPECT_EQ(seen.got[1], (std::pair<std::string, std::string>{"right", "7.000000"}));
    EXPECT_EQ(seen.got[3], (std::pair<std::string, std::string>{"right", "13.000000"}));
}

TEST(Fields, AResetSetsItsGroupToTheFreshValuesAndLeavesTheRest) {
    Sample s;
    // Every value set here differs from its default, so both a missed reset and one too many are
    // seen.
    s.speed = 9, s.on = false, s.label = "stop", s.a.left = 5, s.count = 8, s.b.left = 6;
    resetFields(s, kSample, 1, Sample{});
    EXPECT_EQ(s.speed, 1.5);
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.label, "stop");
    EXPECT_EQ(s.count, 8);
    resetFields(s, kSample, 2, Sample{});
    EXPECT_EQ(s.label, "go");
    EXPECT_EQ(s.a.left, 1);
    EXPECT_EQ(s.b.left, 6) << "the same member of another part is not in the group";
}

TEST(Fields, TheTableCheckFindsEachFault) {
    struct Case {
        const char* what;
        std::vector<Field<Sample>> table;
        std::string_view problem;
    };
    // An empty problem text stands for a sound table. Two entries clash when their whole path is
    // the same, so a.left beside b.left passes, and worked values, which have no member, do not
    // clash with each other.
    const std::vector<Case> cases = {
        {"sound", {field<&Sample::speed>("speed"), field<&Sample::a, &Box::left>("left")}, ""},
        {"no name", {field<&Sample::speed>("")}, "a field without a name"},
        {"a name twice",
         {field<&Sample::speed>("v"), field<&Sample::count>("v")},
         "a name given twice"},
        {"a member twice",
         {field<&Sample::speed>("speed"), field<&Sample::speed>("pace")},
         "a member listed twice"},
        {"a member's member twice",
         {field<&Sample::a, &Box::left>("x"), field<&Sample::a, &Box::left>("y")},
         "a member listed twice"},
        {"one member of two parts",
         {field<&Sample::a, &Box::left>("x"), field<&Sample::b, &Box::left>("y")},
         ""},
        {"worked values",
         {worked<Sample>("w", [](const Sample&) { return 1.0; }),
          worked<Sample>("z", [](const Sample&) { return 2.0; })},
         ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tableProblem<Sample>(c.table), c.problem) << c.what;
}

} // namespace
} // namespace md
