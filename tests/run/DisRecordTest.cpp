#include "run/DisRecord.hpp"

#include "Harness.hpp"
#include "platform/particles/Particles.hpp"
#include "run/Chunk.hpp"
#include "run/RoomGame.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

using test::Harness;

constexpr int kEffectsOffClass = 5; // Windows Phone: visual effects off by default

bool restsOnGround(const World& w, const DisRecord& m) {
    return w.placeFree(m, m.x, m.y) && !w.placeFree(m, m.x, m.y + 1);
}

bool groundBelow(const World& w, const DisRecord& m) {
    return w.segmentCrosses<Chunk>(m.x, m.y, m.x, m.y + w.roomHeight());
}

EntityId newestChunk(const World& w) {
    EntityId newest = 0;
    w.each<Chunk>([&](Chunk& c) { newest = std::max(newest, c.id()); });
    return newest;
}

size_t runParticles(Harness& h) {
    const ParticleSystem* ps = findParticleSystem(h.world(), G.ps);
    return ps ? ps->count() : 0;
}

TEST(DisRecord, WithoutARecordNoMarkerIsMadeAndTheTriggerRetires) {
    for (double record : {0.0, 0.5}) {
        Harness h;
        G.savedDistanceRecord = record;
        h.frames(400);
        EXPECT_EQ(h.world().count<DisRecord>(), 0u) << record;
        EXPECT_EQ(h.find<RoomGame>()->toCreateObjRec, 0) << record;
    }
}

TEST(DisRecord, ARecordOf150IsMarkedInTheFirstFrameAndDropsOntoTheGround) {
    Harness h;
    G.savedDistanceRecord = 150;
    h.frames(1);
    ASSERT_EQ(h.world().count<DisRecord>(), 1u);
    DisRecord& m = *h.find<DisRecord>();
    // Made at 150 - 2 + 96 + 2 = 246; it steps two more to the right itself.
    EXPECT_DOUBLE_EQ(m.x, 248);
    EXPECT_DOUBLE_EQ(m.y, 0);
    EXPECT_EQ(h.find<RoomGame>()->toCreateObjRec, 0);

    h.frames(1);
    EXPECT_DOUBLE_EQ(m.x, 246);
    EXPECT_EQ(m.stopWhile, 1);
    EXPECT_TRUE(restsOnGround(h.world(), m));
    EXPECT_DOUBLE_EQ(m.avoidLoop, m.y);

    const double restY = m.y;
    h.frames(30);
    EXPECT_DOUBLE_EQ(m.y, restY) << "it settles once and stays put";
    EXPECT_EQ(h.world().count<DisRecord>(), 1u) << "one marker per run";
    const auto draws = h.drawsOf("spr_disRecord");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_DOUBLE_EQ(draws[0].x, m.x);
    EXPECT_DOUBLE_EQ(draws[0].y, m.y);
}

TEST(DisRecord, AFarRecordWaitsUntilItIsAboutToScrollIntoView) {
    Harness h;
    G.savedDistanceRecord = 1000;
    // The trigger is runDistance + 192 + 5 >= 1000: distance 804, frame 402.
    h.frames(401);
    EXPECT_EQ(h.world().count<DisRecord>(), 0u);
    h.frames(1);
    ASSERT_EQ(h.world().count<DisRecord>(), 1u);
    EXPECT_DOUBLE_EQ(h.find<DisRecord>()->x, 1000 - 804 + 96 + 2 + 2);
}

TEST(DisRecord, AboveAGapItWaitsAndSettlesTheFrameGroundComesUnderIt) {
    Harness h;
    h.frames(200);
    World& w = h.world();
    double lastGround = 0;
    w.each<Chunk>([&](Chunk& c) {
        lastGround = std::max(lastGround, placedBox(*c.mask(), c.x, c.y).right + 0.0);
    });
    DisRecord& m = w.create<DisRecord>(lastGround + 4, 0);
    ASSERT_FALSE(groundBelow(w, m));

    int waited = 0;
    while (m.stopWhile == 0 && waited < 600) {
        // Ground made after the marker steps after it, so what lies below at the
        // end of a frame is what the marker finds in the next; a chunk the
        // controller makes in that frame is there for it too.
        const bool ground = groundBelow(w, m);
        const EntityId newest = newestChunk(w);
        h.frames(1);
        ++waited;
        if (ground) {
            EXPECT_EQ(m.stopWhile, 1) << "frame " << waited;
        }
        if (m.stopWhile == 0) {
            EXPECT_DOUBLE_EQ(m.y, 0) << "no descent over a gap";
        } else if (!ground) {
            EXPECT_GT(newestChunk(w), newest) << "settled on ground that came this frame";
        }
    }
    EXPECT_GT(waited, 1);
    ASSERT_EQ(m.stopWhile, 1);
    EXPECT_TRUE(restsOnGround(w, m));
}

TEST(DisRecord, TheRunnerPassingItBurstsOnceAndOnlyWithEffectsOnWhileAlive) {
    struct Case {
        const char* name;
        int platformClass;
        double death;
        size_t burst;
    };
    const Case cases[] = {
        {"effects on", 2, 0, 10},
        {"effects off", kEffectsOffClass, 0, 0},
        {"after death", 2, 1, 0},
    };
    for (const Case& c : cases) {
        Harness h({.platformClass = c.platformClass});
        // A record of 1 makes the marker at x 99, just ahead of the runner at 96.
        G.savedDistanceRecord = 1;
        G.death = c.death;
        h.frames(1);
        DisRecord& m = *h.find<DisRecord>();
        ASSERT_DOUBLE_EQ(m.x, 99) << c.name;
        // During the opening pan the runner stands still and nothing else emits.
        std::vector<size_t> grown;
        for (int f = 2; f <= 25; ++f) {
            const size_t before = runParticles(h);
            h.frames(1);
            if (runParticles(h) > before)
                grown.push_back(runParticles(h) - before);
            if (f == 3) {
                EXPECT_EQ(runParticles(h), c.burst) << c.name << ": passed at x 95";
            }
        }
        EXPECT_EQ(grown.size(), c.burst ? 1u : 0u) << c.name;
        EXPECT_EQ(m.emitePar, c.death == 0 ? 0 : 1) << c.name << ": the burst is spent either way";
    }
}

TEST(DisRecord, ItEndsOnceItsXIsBelowZero) {
    Harness h;
    G.savedDistanceRecord = 1;
    h.frames(50);
    ASSERT_EQ(h.world().count<DisRecord>(), 1u);
    EXPECT_DOUBLE_EQ(h.find<DisRecord>()->x, 1) << "99 less 2 a frame for 49 frames";
    h.frames(1);
    EXPECT_EQ(h.world().count<DisRecord>(), 0u);
}

} // namespace
} // namespace md
