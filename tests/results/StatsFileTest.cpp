/*
 * Checks how stats.ini is loaded into G's saved records and totals and how a finished run is
 * merged back into it, with damaged contents, keys of other origin and places that cannot be
 * written. Tests put a file in the harness's folder, then either call loadStats and saveRun
 * directly or end a real run with quit(). Results are read back from G, from the file, from stderr
 * and from the results screen. Steps that block saving come after any seeding, which needs a
 * writable folder.
 */
#include "ResultsFixture.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace md::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// The records and totals are what loadStats must leave in G, in the order distance, time, THC; a
// key that is missing or unreadable counts as 0.
struct DamagedCase {
    const char* name;
    std::string content;
    RunStats records, totals;
};

// A value counts as a whole or not at all: "12,5" gives 0, not 12, and "3 pickups" gives 0, not 3.
// A number cut short still reads as a number, so "distance = 50" at the end of the file loads as
// 50. Contents with a NUL are built from sv literals, whose length does not stop at it.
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
    {"binary data on a line of its own",
     std::string("[Records]\ndistance = 4\n\0\x01\xff\n[Total]\ntime = 8\n"sv),
     {4, 0, 0},
     {0, 8, 0}},
    {"a NUL inside a value costs only that key",
     std::string("[Records]\ndistance = 4\0\ntime = 3\n"sv),
     {0, 3, 0},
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

TEST_F(ResultsRun, ADamagedFileKeepsEveryKeyThatCanBeRead) {
    for (const DamagedCase& dc : kDamaged) {
        SCOPED_TRACE(dc.name);
        h.dir().write("stats.ini", dc.content);
        // No case expects -1, so a field that loadStats leaves untouched shows up as a mismatch.
        G.savedDistanceRecord = G.savedTimeRecord = G.savedTHCRecord = -1;
        G.savedDistanceTotal = G.savedTimeTotal = G.savedTHCTotal = -1;
        loadStats(G);
        expectLoaded(dc.records, dc.totals);
    }
}

TEST_F(ResultsRun, WritesKeepTheOtherKeysAndReadBackExactly) {
    h.dir().write("stats.ini", "; kept\n[Records]\ndistance = 10\nbest = mine\n[Other]\nx = 1\n");
    const double time = 0.1 + 0.2; // a value with no short decimal form
    // The second argument holds the records known before the run. Distance 5 beats the 0 given
    // there but not the 10 in the file, so no record is reported; the totals start from nothing
    // and become the run's own values.
    const RecordsWritten w = saveRun({5, time, 2.75}, {0, 0, 0});
    EXPECT_FALSE(w.distance); // the file's 10 stands
    EXPECT_TRUE(w.time);
    EXPECT_TRUE(w.THC);
    loadStats(G);
    expectLoaded({10, time, 2.75}, {5, time, 2.75});
    const Ini file = stats();
    EXPECT_EQ(file.text("Records", "best", ""), "mine");
    EXPECT_EQ(file.number("Other", "x", 0), 1);
    EXPECT_NE(h.dir().read("stats.ini").find("; kept"), std::string::npos);
}

// What the menu showed was read before another copy of the game saved its run.
TEST_F(ResultsRun, ARunAddsToTheTotalsOnDiskAndNeverLowersARecord) {
    h.dir().write("stats.ini", "[Records]\ndistance = 900\n[Total]\ndistance = 2000\ntime = 50\n");
    // The run's 500 beats the 100 it was told of but not the 900 on disk. Totals add to the disk's
    // values: 2000 + 500 = 2500 and 50 + 20 = 70.
    const RecordsWritten w = saveRun({500, 20, 0}, {100, 10, 0});
    EXPECT_FALSE(w.distance);
    EXPECT_TRUE(w.time);
    const Ini file = stats();
    EXPECT_EQ(file.number("Records", "distance", 0), 900);
    EXPECT_EQ(file.number("Records", "time", 0), 20);
    EXPECT_EQ(file.number("Total", "distance", 0), 2500);
    EXPECT_EQ(file.number("Total", "time", 0), 70);
}

// Ends a run that beats the saved distance record, where the records file cannot
// be written, and returns what the game said: a warning naming the file, and no
// badge for a record that was not kept.
std::string endRunThatCannotBeSaved(RunEnd& r, const std::function<std::string()>& block) {
    r.h.frames(20);
    // Valid for the coming frame alone, so no frame may pass before quit(). The seeded distance
    // lies 2 below it and is beaten; time and THC lie 1 above and are not.
    const RunStats coming = RunEnd::comingValues();
    r.seedStats({coming.distance - 2, coming.time + 1, coming.THC + 1}, {0, 0, 0});
    // Runs after seeding, since seedStats must still be able to save. It returns the path that the
    // warning has to name.
    const std::string file = block();
    ::testing::internal::CaptureStderr();
    r.quit();
    const std::string said = ::testing::internal::GetCapturedStderr();
    r.h.frames(30);
    EXPECT_NE(said.find("warning"), std::string::npos) << said;
    EXPECT_NE(said.find(file + " was not saved"), std::string::npos) << said;
    EXPECT_EQ(r.death().distanceRecord, 0);
    EXPECT_TRUE(r.h.drawsOf("spr_recordDis").empty());
    r.h.tap(Key::Space);
    EXPECT_EQ(r.h.world().room(), rm_menu);
    return said;
}

// A file where the save folder should be: nobody, root included, can save there.
TEST_F(ResultsRun, ARunWhoseFileCannotBeWrittenSaysSoAndShowsNoBadges) {
    const std::string said = endRunThatCannotBeSaved(*this, [&] {
        h.dir().write("blocker", "a file");
        // The path leads through a plain file, so no folder can exist there.
        launch.dataDir = h.dir().file("blocker/save");
        return launch.dataDir + "/stats.ini";
    });
    EXPECT_NE(said.find("ot a directory"), std::string::npos) << said;
    EXPECT_EQ(h.dir().read("blocker"), "a file");
}

// Root writes into read-only folders: this one only bites elsewhere.
TEST_F(ResultsRun, ARunInAReadOnlyFolderKeepsTheOldFileAndSaysPermissionDenied) {
    const auto readOnly = [&](bool on) {
        fs::permissions(h.dir().path(),
                        on ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
    };
    readOnly(true);
    // Asked while the folder is read-only: write access granted even now means the permission bits
    // do not bind this user.
    const bool asRoot = ::access(h.dir().path().c_str(), W_OK) == 0;
    readOnly(false);
    if (asRoot)
        GTEST_SKIP() << "root writes into read-only folders";
    std::string old;
    const std::string said = endRunThatCannotBeSaved(*this, [&] {
        old = h.dir().read("stats.ini");
        readOnly(true);
        return h.dir().file("stats.ini");
    });
    // Write permission has to come back, or the folder's entries could not be deleted afterwards.
    readOnly(false);
    EXPECT_EQ(h.dir().read("stats.ini"), old);
    EXPECT_NE(said.find("ermission denied"), std::string::npos) << said;
}

TEST_F(ResultsRun, AFolderWhereTheFileShouldBeReadsAsZerosAndSurvivesARun) {
    fs::create_directory(h.dir().file("stats.ini"));
    loadStats(G);
    expectLoaded({0, 0, 0}, {0, 0, 0});
    h.frames(5);
    ::testing::internal::CaptureStderr();
    quit();
    const std::string said = ::testing::internal::GetCapturedStderr();
    h.frames(30);
    EXPECT_TRUE(fs::is_directory(h.dir().file("stats.ini")));
    EXPECT_NE(said.find("stats.ini was not saved"), std::string::npos) << said;
    // The failed save must not hold up the results: they still get as far as showing the menu
    // prompt.
    EXPECT_EQ(death().showMenu, 1);
    EXPECT_EQ(death().distanceRecord, 0);
}

// Damaged twice: the first copy is still there after the second.
TEST_F(ResultsRun, ADamagedFileIsKeptAsideUnderANameOfItsOwnAndItsGoodKeysLiveOn) {
    const std::string junk("[Records]\ndistance = 5000\n\x00\x01garbage\n[Total]\nTHC = 7\n"sv);
    for (int round = 0; round < 2; ++round) {
        // The round's digit tells the two copies apart, so a second copy overwriting the first
        // would be noticed.
        h.dir().write("stats.ini", junk + std::to_string(round));
        loadStats(G);
        EXPECT_EQ(G.savedDistanceRecord, 5000);
        // Distance 10 leaves the 5000 standing, while time 1 beats the missing record's 0.
        saveRun({10, 1, 0}, {G.savedDistanceRecord, G.savedTimeRecord, G.savedTHCRecord});
    }
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(h.dir().path()))
        if (e.path().filename().string().starts_with("stats.ini.bad-"))
            kept.push_back(h.dir().read(e.path().filename().string()));
    // Directory order is unspecified; sorting puts the copy ending in 0 first.
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], junk + "0");
    EXPECT_EQ(kept[1], junk + "1");
    const Ini file = stats();
    EXPECT_EQ(file.state(), Ini::State::Read);
    // The default of -1 tells a lost key from a stored 0. The THC total stays 7 because each round
    // starts from the junk file again and its run adds 0.
    EXPECT_EQ(file.number("Records", "distance", -1), 5000);
    EXPECT_EQ(file.number("Records", "time", -1), 1);
    EXPECT_EQ(file.number("Total", "THC", -1), 7);
}

} // namespace
} // namespace md::test
