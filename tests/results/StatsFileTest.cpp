#include "ResultsFixture.hpp"

#include <filesystem>

namespace md::test {
namespace {

namespace fs = std::filesystem;

struct DamagedCase {
    const char* name;
    std::string content;
    RunStats records, totals;
};

const DamagedCase kDamaged[] = {
    {"cut off in the middle of a key",
     "[Records]\ndistance = 1200\ntime = 33.5\n[Total]\ndistance = 5000\nti",
     {1200, 33.5, 0},
     {5000, 0, 0}},
    {"cut off in the middle of a number",
     "[Records]\ndistance = 1200\n[Total]\ndistance = 50",
     {1200, 0, 0},
     {50, 0, 0}},
    {"values that are not numbers",
     "[Records]\ndistance = far\ntime = 12,5\nTHC = 7\n[Total]\ndistance = 0x10\ntime = nan\n"
     "THC = 3 pickups\n",
     {0, 0, 7},
     {0, 0, 0}},
    {"no section headers", "distance = 9\ntime = 9\nTHC = 9\n", {0, 0, 0}, {0, 0, 0}},
    {"binary data",
     std::string("[Records]\ndistance = 4\0\x01\xff[Total]", 25),
     {0, 0, 0},
     {0, 0, 0}},
    {"a broken header keeps its keys out",
     "[Records\ndistance = 4\n[Total]\nTHC = 2.5\n",
     {0, 0, 0},
     {0, 0, 2.5}},
    {"empty", "", {0, 0, 0}, {0, 0, 0}},
};

void expectLoaded(const RunStats& records, const RunStats& totals) {
    EXPECT_EQ(G.savedDistanceRecord, records.distance);
    EXPECT_EQ(G.savedTimeRecord, records.time);
    EXPECT_EQ(G.savedTHCRecord, records.THC);
    EXPECT_EQ(G.savedDistanceTotal, totals.distance);
    EXPECT_EQ(G.savedTimeTotal, totals.time);
    EXPECT_EQ(G.savedTHCTotal, totals.THC);
}

TEST_F(ResultsRun, ADamagedFileReadsAsZerosWhereAKeyCannotBeRead) {
    for (const DamagedCase& dc : kDamaged) {
        SCOPED_TRACE(dc.name);
        h.dir().write("stats.ini", dc.content);
        G.savedDistanceRecord = G.savedTimeRecord = G.savedTHCRecord = -1;
        G.savedDistanceTotal = G.savedTimeTotal = G.savedTHCTotal = -1;
        loadStats(G);
        expectLoaded(dc.records, dc.totals);
    }
}

TEST_F(ResultsRun, WritesKeepTheOtherKeysAndReadBackExactly) {
    h.dir().write("stats.ini", "; kept\n[Records]\ndistance = 10\nbest = mine\n[Other]\nx = 1\n");
    const double time = 0.1 + 0.2; // a value with no short decimal form
    ASSERT_TRUE(saveStatsRecord("time", time));
    ASSERT_TRUE(saveStatsTotals({123456, 1.0 / 3, 2.75}));
    loadStats(G);
    expectLoaded({10, time, 0}, {123456, 1.0 / 3, 2.75});
    const Ini file = stats();
    EXPECT_EQ(file.text("Records", "best", ""), "mine");
    EXPECT_EQ(file.number("Other", "x", 0), 1);
    EXPECT_NE(h.dir().read("stats.ini").find("; kept"), std::string::npos);
}

TEST_F(ResultsRun, AFailedWriteLeavesTheOldFileAsItWas) {
    const std::string old = "[Records]\ndistance = 10\n[Total]\ndistance = 99\n";
    h.dir().write("stats.ini", old);
    // The temporary file cannot be made, so nothing can be renamed over the old one.
    fs::create_directory(h.dir().file("stats.ini.tmp"));
    EXPECT_FALSE(saveStatsRecord("distance", 500));
    EXPECT_FALSE(saveStatsTotals({1, 2, 3}));
    EXPECT_EQ(h.dir().read("stats.ini"), old);
}

TEST_F(ResultsRun, ARunWhoseFileCannotBeWrittenStillShowsItsResults) {
    const std::string old = "[Records]\ndistance = 10\n[Total]\ndistance = 99\n";
    h.dir().write("stats.ini", old);
    loadStats(G);
    fs::create_directory(h.dir().file("stats.ini.tmp"));
    h.frames(20);
    quit();
    h.frames(30);
    EXPECT_EQ(h.dir().read("stats.ini"), old);
    EXPECT_EQ(death().distanceRecord, 1);
    EXPECT_EQ(h.drawsOf("spr_recordDis").size(), 1u);
    h.tap(Key::Space);
    EXPECT_EQ(h.world().room(), rm_menu);
}

TEST_F(ResultsRun, AFolderWhereTheFileShouldBeReadsAsZerosAndSurvivesARun) {
    fs::create_directory(h.dir().file("stats.ini"));
    loadStats(G);
    expectLoaded({0, 0, 0}, {0, 0, 0});
    h.frames(5);
    quit();
    h.frames(30);
    EXPECT_TRUE(fs::is_directory(h.dir().file("stats.ini")));
    EXPECT_EQ(death().showMenu, 1);
}

TEST_F(ResultsRun, AnUnreadableFileIsKeptAsideAndTheRunStartsItAfresh) {
    const std::string junk("\x00\x01garbage", 9);
    h.dir().write("stats.ini", junk);
    loadStats(G);
    h.frames(5);
    quit();
    EXPECT_EQ(h.dir().read("stats.ini.bad"), junk);
    const Ini file = stats();
    EXPECT_EQ(file.number("Records", "distance", -1), death().finalRunDistance);
    EXPECT_EQ(file.number("Total", "distance", -1), death().finalRunDistance);
}

} // namespace
} // namespace md::test
