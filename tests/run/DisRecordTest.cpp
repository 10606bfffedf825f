#include "run/DisRecord.hpp"

#include "Harness.hpp"
#include "platform/particles/Particles.hpp"
#include "run/Chunk.hpp"
#include "run/RoomGame.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace md {
namespace {

using test::Harness;

constexpr int kEffectsOffClass = 5; // Windows Phone: visual effects off by default

bool restsOnGround(const World& w, const DisRecord& m) {
    return w.placeFree(m, m.x, m.y) && !w.placeFree(m, m.x, m.y + 1);
}

// Has a chunk been made under its column yet?
bool terrainUnder(const World& w, const DisRecord& m) {
    bool made = false;
    w.each<Chunk>([&](Chunk& c) {
        made = made || (std::floor(m.x) >= c.x && std::floor(m.x) < c.x + c.mask()->width);
    });
    return made;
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

TEST(DisRecord, BeyondTheTerrainMadeSoFarItWaitsAndSettlesTheFrameTheTerrainComes) {
    Harness h;
    h.frames(200);
    World& w = h.world();
    double lastGround = 0;
    w.each<Chunk>([&](Chunk& c) {
        lastGround = std::max(lastGround, placedBox(*c.mask(), c.x, c.y).right + 0.0);
    });
    DisRecord& m = w.create<DisRecord>(lastGround + 4, 0);
    ASSERT_FALSE(terrainUnder(w, m));

    int waited = 0;
    while (m.stopWhile == 0 && waited < 600) {
        // Ground made after the marker steps after it, so what lies below at the
        // end of a frame is what the marker finds in the next; a chunk the
        // controller makes in that frame is there for it too.
        const bool ground = terrainUnder(w, m);
        const EntityId newest = newestChunk(w);
        h.frames(1);
        ++waited;
        if (ground) {
            EXPECT_EQ(m.stopWhile, 1) << "frame " << waited;
        }
        if (m.stopWhile == 0) {
            EXPECT_DOUBLE_EQ(m.y, 0) << "no descent before the terrain is there";
        } else if (!ground) {
            EXPECT_GT(newestChunk(w), newest) << "settled on ground that came this frame";
        }
    }
    EXPECT_GT(waited, 1);
    ASSERT_EQ(m.stopWhile, 1);
}

// A marker exists to be seen: whatever lies under the record (ground, a chasm,
// an overhang), it settles inside the view, on the ground of its column or,
// over a chasm, at the height of the ground on the chasm's near side.
TEST(DisRecord, EveryMarkerSettlesInSightOnTheGroundUnderItOrAtAChasmsNearEdge) {
    const double height = test::sharedSprites().get("spr_disRecord").height;
    int resting = 0, overChasm = 0;
    for (uint64_t seed : {1, 2, 3}) {
        Harness h({.seed = seed});
        World& w = h.world();
        for (int round = 0; round < 6; ++round) {
            h.frames(97);
            std::vector<DisRecord*> markers;
            for (double x = 100; x < 250; x += 3)
                markers.push_back(&w.create<DisRecord>(x - 2, 0));
            h.frames(1);
            for (DisRecord* m : markers) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " x " + std::to_string(m->x));
                ASSERT_EQ(m->stopWhile, 1);
                EXPECT_GE(m->y, height) << "its top inside the view";
                EXPECT_LE(m->y, w.view().height) << "its foot inside the view";
                // Its foot on the top of ground in its column. The terrain has
                // scrolled with it since it settled, give or take the chunks
                // that stepped after it.
                bool onGround = false, openColumn = true;
                for (double dx : {0.0, 2.0}) {
                    const double cx = m->x + dx;
                    onGround =
                        onGround || (w.pointInSolid(cx, m->y) && !w.pointInSolid(cx, m->y - 1));
                    for (double y = height; y <= w.view().height; ++y)
                        openColumn = openColumn && !w.pointInSolid(cx, y);
                }
                EXPECT_TRUE(onGround || openColumn) << "hovering over ground at y " << m->y;
                resting += onGround;
                overChasm += !onGround;
                m->destroy();
            }
        }
    }
    EXPECT_GT(resting, 0);
    EXPECT_GT(overChasm, 0) << "the runs crossed no chasm: the test shows nothing";
}

// A record that used to drop through a chasm to below the room.
TEST(DisRecord, ARecordOverAChasmStaysInTheView) {
    Harness h({.seed = 1, .autoplay = true});
    G.savedDistanceRecord = 405;
    h.frames(135);
    ASSERT_EQ(h.world().count<DisRecord>(), 1u);
    const DisRecord& m = *h.find<DisRecord>();
    EXPECT_EQ(m.stopWhile, 1);
    EXPECT_LE(m.y, h.world().view().height);
    EXPECT_GE(m.y, test::sharedSprites().get("spr_disRecord").height);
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
