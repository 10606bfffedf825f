// Each kind and the globals describe their fields once, in a table the
// compiler checks (platform/runtime/Fields.hpp). What it cannot see is
// checked here: the globals' table follows their declarations, a group reset
// touches its group only, and what the kinds report fits the report.

#include "Harness.hpp"
#include "platform/runtime/Fields.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace md::test {
namespace {

// Each value as text, by name, in order.
struct Values : FieldVisitor {
    std::vector<std::pair<std::string, std::string>> got;
    void field(std::string_view n, double v) override { got.emplace_back(n, std::to_string(v)); }
    void field(std::string_view n, const std::string& v) override { got.emplace_back(n, v); }
};

Values valuesOf(const Globals& g) {
    Values v;
    g.visit(v);
    return v;
}

TEST(ReportedFields, TheGlobalsAreReportedInTheOrderTheyAreDeclared) {
    // The build holds the table to one entry for each member; members of a
    // struct lie in memory in declaration order.
    const std::span<const Field<Globals>> table = globalFields();
    ASSERT_GT(table.size(), 100u);
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(table[i - 1].at(G), table[i].at(G))
            << table[i].name << " is declared before " << table[i - 1].name
            << ": give it the same place in the table";
}

TEST(ReportedFields, AGroupResetPutsBackItsGroupAndLeavesTheRest) {
    for (const Globals::Group group : {Globals::RunStart, Globals::Probes}) {
        SCOPED_TRACE(group);
        Harness h({.seed = 3, .autoplay = true});
        h.frames(900);
        const Values before = valuesOf(G), fresh = valuesOf(Globals{});
        resetGlobals(group);
        const Values after = valuesOf(G);

        const std::span<const Field<Globals>> table = globalFields();
        ASSERT_EQ(after.got.size(), table.size());
        int changed = 0;
        for (size_t i = 0; i < table.size(); ++i) {
            const bool inGroup = table[i].group == group;
            EXPECT_EQ(after.got[i], inGroup ? fresh.got[i] : before.got[i]) << table[i].name;
            changed += inGroup && before.got[i] != fresh.got[i];
        }
        EXPECT_GT(changed, 0) << "the run left the whole group at its start values";
    }
}

// The report writes an entity as one object beside its kind and place: a
// field must have a name of its own there.
TEST(ReportedFields, EveryKindsFieldsHaveNamesOfTheirOwnInTheReport) {
    const Harness::Options runs[] = {
        {.firstRoom = rm_menu, .seed = 7},
        {.seed = 1, .autoplay = true},
        {.seed = 2, .platformClass = 1, .autoplay = true},
    };
    std::map<std::string, std::set<std::string>> named; // by kind
    for (const Harness::Options& o : runs) {
        Harness h(o);
        for (int f = 0; f < 2000; ++f) {
            h.frames(1);
            for (const Entity* e : h.world().live()) {
                Values v;
                e->fields(v);
                std::set<std::string> names{"kind", "x", "y"};
                for (const auto& [name, value] : v.got) {
                    EXPECT_FALSE(name.empty()) << e->kind();
                    EXPECT_TRUE(names.insert(name).second)
                        << e->kind() << " reports " << name << " twice or over the report's own";
                }
                named[std::string(e->kind())].insert(names.begin(), names.end());
            }
        }
    }
    // Enough of the game was seen for this to mean something.
    for (const char* k : {"roomMenu", "roomGame", "player", "enemie1R", "weedSimple", "death"})
        EXPECT_GT(named[k].size(), 3u) << k;
}

} // namespace
} // namespace md::test
