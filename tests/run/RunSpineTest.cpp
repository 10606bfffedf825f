/*
 * Follows the backbone of a run: chunks succeeding one another, distance and clock counting up,
 * Escape ending the run and the opening pan. Most tests step a Harness frame by frame and compare
 * the world or G after each step, since a chunk's birth position or a clock reading is only right
 * in its own frame. Chunks are told apart by entity id, because the same chunk number can come up
 * repeatedly. The seed fixes the order of chunks, so tests on succession either name one or try
 * many.
 */
#include "Harness.hpp"
#include "app/Report.hpp"
#include "run/Chunk.hpp"
#include "run/ChunkLayer.hpp"
#include "run/RoomGame.hpp"
#include "shell/NumberText.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace md {
namespace {

using test::Harness;

// Every chunk made during a run, with its x at the end of the frame it was made in.
struct ChunkBirth {
    int number;
    double x;
    uint64_t frame;
};

// Collects once before the first frame, so the starting chunk becomes births[0], and then after
// every single frame. Larger steps would record a new chunk's x after it had already scrolled.
// Inserting the id succeeds only the first time, which keeps each chunk to one entry.
std::vector<ChunkBirth> watchChunks(Harness& h, int frames) {
    std::vector<ChunkBirth> births;
    std::set<EntityId> seen;
    auto collect = [&] {
        h.world().each<Chunk>([&](Chunk& c) {
            if (seen.insert(c.id()).second)
                births.push_back({c.table().number, c.x, h.world().frameNumber()});
        });
    };
    collect();
    for (int i = 0; i < frames; ++i) {
        h.frames(1);
        collect();
    }
    return births;
}

TEST(RunSpine, FirstSuccessorComesFromRowThreeAtRoomWidthLessFour) {
    // One seed shows only one first successor. Over 40 seeds each of 7, 8 and 9 has to turn up at
    // least once, and nothing else.
    std::set<int> firsts;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Harness h({.seed = seed});
        const auto births = watchChunks(h, 400);
        ASSERT_GE(births.size(), 3u);
        EXPECT_EQ(births[0].number, 0);
        EXPECT_DOUBLE_EQ(births[0].x, 0);
        const ChunkBirth& first = births[1];
        EXPECT_TRUE(first.number >= 7 && first.number <= 9) << first.number;
        EXPECT_DOUBLE_EQ(first.x, kRunRoomWidth - 4);
        firsts.insert(first.number);
        for (size_t i = 2; i < births.size(); ++i)
            EXPECT_DOUBLE_EQ(births[i].x, kRunRoomWidth - 2) << "chunk " << i;
    }
    EXPECT_EQ(firsts, (std::set<int>{7, 8, 9}));
}

TEST(RunSpine, EverySuccessorComesFromThePoolOfItsPredecessorsExit) {
    Harness h({.seed = 7});
    const auto births = watchChunks(h, 3000);
    ASSERT_GT(births.size(), 10u);
    for (size_t i = 1; i < births.size(); ++i) {
        // The chunk number is also the index into the table. Matching exit to entry is what makes
        // the ground of two neighbours join up.
        const int exit = kChunkTable[static_cast<size_t>(births[i - 1].number)].exit;
        const int entry = kChunkTable[static_cast<size_t>(births[i].number)].entry;
        EXPECT_EQ(entry, exit) << births[i - 1].number << " -> " << births[i].number;
    }
}

TEST(RunSpine, EachChunkAsksForOneSuccessorAndLeavesWithItsOwnLayers) {
    Harness h({.seed = 3});
    std::map<EntityId, int> requests;
    std::map<EntityId, double> lastFlag;
    int made = 0;
    std::set<EntityId> seen;
    for (int f = 0; f < 2500; ++f) {
        h.frames(1);
        std::set<EntityId> ownLayers;
        h.world().each<Chunk>([&](Chunk& c) {
            if (seen.insert(c.id()).second)
                ++made;
            // Counts the change from 0 to 1, not the frames the flag stays up. An id not seen
            // before reads as 0 from the map, so a chunk that already asks when first seen is
            // counted too.
            if (c.createNext == 1 && lastFlag[c.id()] == 0)
                ++requests[c.id()];
            lastFlag[c.id()] = c.createNext;
            for (int i = 0; i < 3; ++i) {
                ChunkLayer* l = c.layer(i);
                // Inside the lambda a failed assertion leaves only this call, so the loop goes on
                // with the next chunk. The set of layers is rebuilt each frame and must be
                // complete before the orphan check below.
                ASSERT_NE(l, nullptr) << c.kind() << " lost a layer";
                EXPECT_DOUBLE_EQ(l->x, c.x);
                ownLayers.insert(l->id());
            }
        });
        // No layer outlives its chunk.
        h.world().each<ChunkLayer>(
            [&](ChunkLayer& l) { EXPECT_TRUE(ownLayers.count(l.id())) << l.kind(); });
    }
    for (const auto& [id, n] : requests)
        EXPECT_EQ(n, 1);
    // Every chunk but the newest has asked, and each ask was served with one chunk.
    EXPECT_GE(static_cast<int>(requests.size()), made - 1);
    // The newest chunk may or may not have asked when the loop stops: with 12 made, 11 or 12
    // requests are both right.
    EXPECT_LE(static_cast<int>(requests.size()), made);
}

TEST(RunSpine, AChunkKindFollowingItselfCarriesOnlyItsOwnLayers) {
    Harness h;
    World& w = h.world();
    Chunk& a = createChunk(w, 1, 100);
    // Placed right behind its twin of the same number, so layers looked up by kind instead of by
    // owner would show the wrong x.
    Chunk& b = createChunk(w, 1, 100 + a.width());
    h.frames(3);
    for (Chunk* c : {&a, &b})
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(c->layer(i), nullptr);
            EXPECT_DOUBLE_EQ(c->layer(i)->x, c->x);
        }
    EXPECT_NE(a.layer(0), b.layer(0));
}

TEST(RunSpine, DistanceIsTwiceTheFramesWhateverHappens) {
    Harness h; // stands in the run room, before its first frame
    EXPECT_DOUBLE_EQ(G.runDistance, 0);
    h.frames(100);
    EXPECT_DOUBLE_EQ(G.runDistance, 200);
    h.tap(Key::Escape); // the distance keeps counting after the run has ended
    // The tap takes a frame itself: 200 + 2 + 9 * 2 = 220.
    h.frames(9);
    EXPECT_DOUBLE_EQ(G.runDistance, 220);
}

TEST(RunSpine, ClockTextsHaveTwoDigitsAndRollTheMinute) {
    Harness h;
    h.frames(315);
    EXPECT_EQ(G.showRunTimeM, "00");
    EXPECT_EQ(G.showRunTimeS, "05");
    EXPECT_EQ(G.showRunTimeDS, "25") << "5.25 seconds";
    h.frames(3600 - 315);
    // The sum of 3600 steps of 1/60 is not exact, hence the tolerance. The seconds are reset only
    // in the next frame, yet the texts already carry into the minute here, so they show 01:00:00
    // for two frames in a row.
    EXPECT_NEAR(G.runTimeS, 60, 1e-9) << "the 3600th frame has counted the 60th second";
    EXPECT_EQ(G.showRunTimeM + ":" + G.showRunTimeS + ":" + G.showRunTimeDS, "01:00:00");
    h.frames(1);
    EXPECT_DOUBLE_EQ(G.runTimeS, 0);
    EXPECT_DOUBLE_EQ(G.runTimeM, 1);
    EXPECT_EQ(G.showRunTimeM + ":" + G.showRunTimeS + ":" + G.showRunTimeDS, "01:00:00");
    EXPECT_EQ(clockText(12), "12");
    // Cut down, not rounded: rounding would show a second that has not passed yet.
    EXPECT_EQ(clockText(5.999), "05");
    EXPECT_EQ(clockText(100), "100");
}

// The three texts are one reading of the clock: seconds 00 to 59, and the time
// they show never runs backwards, hundredths included.
TEST(RunSpine, ClockTextsAreOneReadingThatNeverRunsBackwards) {
    Harness h;
    double last = -1;
    // Goes past frame 3600 so that the roll of the minute is among the frames checked.
    for (int f = 1; f <= 3700; ++f) {
        h.frames(1);
        const int m = std::stoi(G.showRunTimeM), s = std::stoi(G.showRunTimeS),
                  ds = std::stoi(G.showRunTimeDS);
        ASSERT_EQ(G.showRunTimeS.size(), 2u) << "frame " << f;
        ASSERT_EQ(G.showRunTimeDS.size(), 2u) << "frame " << f;
        ASSERT_LE(s, 59) << "frame " << f;
        // The reading in hundredths of a second: 01:00:00 gives 6000. Cutting off the fraction
        // keeps it within one hundredth of the real clock.
        const double shown = m * 6000 + s * 100 + ds;
        ASSERT_GE(shown, last) << "frame " << f << ": " << G.showRunTimeM << ":" << G.showRunTimeS
                               << ":" << G.showRunTimeDS;
        ASSERT_NEAR(shown, (G.runTimeM * 60 + G.runTimeS) * 100, 1.0) << "frame " << f;
        last = shown;
    }
}

TEST(RunSpine, EscapeEndsTheRunOnceAndPlayKeysNever) {
    Harness h;
    for (Key k : {Key::Space, Key::Up, Key::Down}) {
        h.tap(k);
        EXPECT_EQ(G.death, 0) << keyName(k);
    }
    h.tap(Key::Escape);
    EXPECT_EQ(G.death, 1);
    EXPECT_EQ(h.find<RoomGame>()->endGame, 1);
    h.tap(Key::Escape);
    EXPECT_EQ(G.death, 1);
}

TEST(RunSpine, PhaseBoundsAreStrict) {
    using P = RoomGame::Phase;
    struct Case {
        double length;
        P phase;
    };
    // With a full length of 52, the bounds lie at 30 and 80 percent: 15.6 and 41.6. A length on a
    // bound still belongs to the earlier phase, and 15.600001 is close enough to count as on it,
    // while 15.61 is past it.
    for (const Case& c :
         {Case{0, P::Soft}, Case{15.6, P::Soft}, Case{15.600001, P::Soft}, Case{15.61, P::Normal},
          Case{41.6, P::Normal}, Case{41.61, P::Hard}, Case{52, P::Hard}}) {
        EXPECT_EQ(RoomGame::phaseFor(c.length, 52, 30, 80), c.phase) << c.length;
    }
}

TEST(RunSpine, OpeningPanStopsAtItsFinalPosition) {
    Harness h;
    RoomGame& rg = *h.find<RoomGame>();
    EXPECT_DOUBLE_EQ(rg.finalPosition, 96 - 10 - 25);
    int frames = 0;
    // The frame limit ends the loop if the pan never gets there; the checks below then fail
    // instead of hanging.
    while (h.world().view().left < rg.finalPosition && frames < 200)
        h.frames(1), ++frames;
    h.frames(1); // the first frame that finds the view there stops the pan
    EXPECT_EQ(rg.camVel, 0);
    EXPECT_GT(frames, 20);
    EXPECT_LT(frames, 60);
    const double left = h.world().view().left;
    // The view may overshoot the target of 61 and is not pulled back; it only has to stay where it
    // stopped.
    EXPECT_GE(left, rg.finalPosition);
    h.frames(30);
    EXPECT_DOUBLE_EQ(h.world().view().left, left);
    EXPECT_EQ(rg.camVel, 0);
}

TEST(RunSpine, SameSeedSameReport) {
    auto play = [](uint64_t seed) {
        Harness h({.seed = seed});
        h.frames(900);
        return fullReport(h.world());
    };
    // Each call builds a new Harness, so equality also requires that nothing the earlier run left
    // in G shows through. The second check makes sure the report depends on the seed at all.
    EXPECT_EQ(play(11), play(11));
    EXPECT_NE(play(11), play(12));
}

} // namespace
} // namespace md
