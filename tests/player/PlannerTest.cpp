#include "player/Planner.hpp"

#include "Harness.hpp"
#include "player/AutoPlayer.hpp"
#include "run/RoomGame.hpp"
#include "run/TerrainModel.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace md {
namespace {

using Outcome = Planner::Outcome;

constexpr int kHorizon = 96;
constexpr double kChunkX = 96 + 48; // the runner on flat ground before the chunk

Planner::Limits limits() {
    Planner::Limits l;
    static_cast<RunnerShapes&>(l) = runnerShapes(test::sharedSprites());
    return l;
}

// A search that has to work: each pooled chunk, with no guess, a guess that
// jumps all the time and one that slides all the time.
struct Case {
    int chunk;
    std::vector<Planner::Action> hint;
};
std::vector<Case> cases() {
    std::vector<Case> out;
    for (int c = 1; c < kChunkKinds; ++c)
        if (test::pooled(c))
            for (Planner::Action a : {Planner::Count, Planner::Up, Planner::Down})
                out.push_back({c, a == Planner::Count ? std::vector<Planner::Action>{}
                                                      : std::vector<Planner::Action>(40, a)});
    return out;
}

RunnerMotion start(int chunk) {
    return test::runnerAt(test::seamTop(test::entryOf(chunk)) + 0.99);
}

// Plays the path from the start: it must stay alive to its end.
bool livesThrough(const Planner& p, RunnerMotion m, const Planner::Path& path) {
    for (size_t s = 0; s < path.size(); ++s)
        for (int f = 1; f <= Planner::kSegment; ++f)
            if (!p.frame(m, inputOf(path.actions[s]), static_cast<int>(s) * Planner::kSegment + f))
                return false;
    return true;
}

// Search states are told apart by their rounded values: the rounding must be
// llround's to the last bit, or plans would change.
TEST(Planner, NearestIntegerRoundsAsLlroundDoes) {
    const double below = std::nextafter(0.5, 0.0);
    for (double x : {0.0,
                     -0.0,
                     0.5,
                     -0.5,
                     1.5,
                     -1.5,
                     2.5,
                     -2.5,
                     below,
                     -below,
                     1 - below / 2,
                     0.49999999999999994,
                     4503599627370495.5,
                     -4503599627370495.5,
                     9007199254740993.0,
                     1e17,
                     -1e17,
                     0x1p62,
                     -0x1p62,
                     1e300 / 1e290,
                     123.4999,
                     -99.5000001,
                     0.1 * 3 * 100,
                     0.7 * 600,
                     -0.3 * 1000})
        EXPECT_EQ(nearestInteger(x), std::llround(x)) << std::hexfloat << x;
    std::mt19937_64 rnd(11);
    std::uniform_real_distribution<double> any(-2e4, 2e4);
    for (int i = 0; i < 100000; ++i) {
        const double x = std::round(any(rnd) * 2) / 2 + (i % 3 - 1) * 1e-12 * (i % 7);
        ASSERT_EQ(nearestInteger(x), std::llround(x)) << std::hexfloat << x;
    }
}

TEST(Planner, ASearchInSlicesEndsWhereTheWholeSearchEnds) {
    int longest = 0, found = 0, failed = 0;
    for (long budget : {60L, 5000L})
        for (const Case& c : cases()) {
            TerrainAhead wholeGround(test::surroundings(c.chunk, kChunkX), 2);
            Planner whole(wholeGround, limits());
            const Planner::Path want = whole.plan(start(c.chunk), kHorizon, c.hint, budget);

            TerrainAhead slicedGround(test::surroundings(c.chunk, kChunkX), 2);
            Planner sliced(slicedGround, limits());
            Planner::Path got;
            sliced.begin(got, start(c.chunk), kHorizon, c.hint, budget);
            int slices = 1;
            Outcome o;
            while ((o = sliced.run(3)) == Outcome::Paused)
                ++slices;
            longest = std::max(longest, slices);
            if (o == Outcome::Found)
                ++found;
            else
                ++failed, got = {};
            EXPECT_EQ(got.actions, want.actions) << "chunk " << c.chunk << ", budget " << budget;
            EXPECT_EQ(sliced.spent(), whole.spent()) << "chunk " << c.chunk;
            EXPECT_EQ(o == Outcome::Failed && sliced.outOfBudget(), whole.spent() > budget);
        }
    EXPECT_GT(longest, 30) << "some searches must backtrack over many slices";
    EXPECT_GT(found, 0);
    EXPECT_GT(failed, 0) << "the small budget runs out somewhere";
}

TEST(Planner, SegmentsBeingPlayedStayAsTheyWereWhateverTheSearchFindsLater) {
    int kept = 0;
    for (const Case& c : cases()) {
        TerrainAhead ground(test::surroundings(c.chunk, kChunkX), 2);
        Planner p(ground, limits());
        Planner::Path path;
        p.begin(path, start(c.chunk), kHorizon, c.hint, 5000);
        // A segment is settled every two slices of two nodes, as a runner
        // playing on while the search goes on would settle them.
        std::vector<Planner::Action> played;
        Outcome o = Outcome::Paused;
        while (o == Outcome::Paused) {
            o = p.run(2);
            if (o != Outcome::Paused)
                break;
            o = p.run(2);
            if (o != Outcome::Paused)
                break;
            o = p.commit(played.size() + 1);
            if (o == Outcome::Failed)
                break;
            ASSERT_GT(path.size(), played.size()) << "a settled segment is in the path";
            played.push_back(path.actions[played.size()]);
        }
        ASSERT_GE(path.size(), played.size()) << "chunk " << c.chunk;
        EXPECT_TRUE(std::equal(played.begin(), played.end(), path.actions.begin()))
            << "chunk " << c.chunk;
        if (o == Outcome::Found) {
            EXPECT_TRUE(livesThrough(p, start(c.chunk), path)) << "chunk " << c.chunk;
            EXPECT_GE(static_cast<int>(path.size()) * Planner::kSegment,
                      kHorizon - Planner::kSegment);
        } else {
            EXPECT_EQ(path.size(), played.size()) << "a failed search leaves what was settled";
        }
        kept = std::max(kept, static_cast<int>(played.size()));
    }
    EXPECT_GT(kept, 5);
}

// However hard a plan is, a frame spends no more than its nodes and the few
// that settle a segment; the runner plays on meanwhile.
TEST(Planner, TheAutomaticPlayerKeepsWithinItsNodesAFrameAndPlaysOn) {
    test::Harness h({.seed = 3, .autoplay = true});
    AutoPlayer& player = *h.find<AutoPlayer>();
    player.frameBudget = 100;
    int spread = 0;
    for (int f = 0; f < 3600; ++f) {
        h.frames(1);
        ASSERT_EQ(G.death, 0) << "frame " << f;
        ASSERT_LE(player.lastNodes, 100 + 3) << "frame " << f;
        spread += player.lastNodes >= 100;
    }
    EXPECT_GT(spread, 10) << "plans that needed more than a frame's nodes";
}

} // namespace
} // namespace md
