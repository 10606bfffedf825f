// Two copies of the game on one save folder, each playing runs: every run of
// both must count in the totals, and the records are the best of both.

#include "TestSupport.hpp"
#include "Wait.hpp"
#include "X11Session.hpp"
#include "platform/files/Ini.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace md::test {
namespace {

// Start a run from the menu, end it after `length` frames, leave the results; again.
std::string runs(int count, int length) {
    std::string s;
    for (int i = 0, f = 10; i < count; ++i, f += length + 70) {
        const auto at = [&](int frame, const char* what) {
            s += std::to_string(frame) + " " + what + "\n";
        };
        at(f, "press Return"), at(f + 1, "release Return");
        at(f + length, "press Escape"), at(f + length + 1, "release Escape");
        at(f + length + 40, "press space"), at(f + length + 41, "release space");
    }
    return s;
}

struct Play {
    std::string script;
    int frames;
};

// Plays each script in its own game at the same time, all on `save`.
void playAtOnce(const TempDir& dir, const std::string& save, const std::vector<Play>& plays) {
    std::vector<Child> games;
    for (size_t i = 0; i < plays.size(); ++i) {
        const std::string script = "g" + std::to_string(i) + ".script";
        dir.write(script, plays[i].script);
        std::string error;
        games.push_back(Child::spawn({MOONDASH_BINARY, "--headless", "--frames",
                                      std::to_string(plays[i].frames), "--script", dir.file(script),
                                      "--data-dir", save, "--report",
                                      dir.file("g" + std::to_string(i) + ".json")},
                                     {}, dir.file("g" + std::to_string(i) + ".log"), error));
        ASSERT_GE(games.back().pid(), 0) << error;
    }
    for (Child& g : games) {
        ASSERT_TRUE(waitUntil([&] { return !g.running(); }, 300, 0.02)) << "a game hangs";
        EXPECT_EQ(g.exitCode(), 0);
    }
}

TEST(TwoCopies, OnOneSaveFolderLoseNoRun) {
    TempDir dir;
    const std::vector<Play> plays = {{runs(12, 60), 12 * 130 + 20}, {runs(9, 100), 9 * 170 + 20}};
    // Each alone first, for what it adds up to.
    double distance = 0, time = 0, best = 0;
    for (size_t i = 0; i < plays.size(); ++i) {
        const std::string save = dir.file("alone" + std::to_string(i));
        playAtOnce(dir, save, {plays[i]});
        const Ini alone = Ini::load(save + "/stats.ini");
        distance += alone.number("Total", "distance", 0);
        time += alone.number("Total", "time", 0);
        best = std::max(best, alone.number("Records", "distance", 0));
    }
    ASSERT_GT(distance, 0);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string save = dir.file("shared" + std::to_string(round));
        playAtOnce(dir, save, plays);
        const Ini shared = Ini::load(save + "/stats.ini");
        EXPECT_DOUBLE_EQ(shared.number("Total", "distance", 0), distance);
        EXPECT_NEAR(shared.number("Total", "time", 0), time, 1e-9);
        EXPECT_EQ(shared.number("Records", "distance", 0), best);
    }
}

} // namespace
} // namespace md::test
