#include "Harness.hpp"
#include "TerrainModel.hpp"
#include "run/SpawnPatterns.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace md {
namespace {

using namespace test;

// The enemy's shape: its image once the art has one, else a 12 x 12 body
// standing on its bottom centre.
Mask enemyShape() {
    if (const Sprite* s = sharedSprites().find("spr_enemy1"))
        return s->mask;
    return Mask::box(12, 12, 6, 12);
}

struct Walk {
    double lowest = 1e9, highest = -1e9; // the span it paced
    int offGround = 0;                   // frames without ground under its feet
};

// The enemy's walking rules against one chunk alone, in the chunk's own
// coordinates: the world carries both left alike, so only the walk remains. No
// neighbour chunk is there, so it also turns at the chunk's ends.
Walk walk(const Mask& ground, double x, double y, double dir, int frames) {
    const Mask shape = enemyShape();
    const double halfWidth = shape.width / 2.0, scroll = 2, hVel = 0.5;
    Walk w;
    for (int f = 0; f < frames; ++f) {
        const double spd = -scroll + hVel * dir; // this frame's change of x in the world
        x += hVel * dir;
        const bool wall = masksOverlap(shape, x + spd, y, ground, 0, 0);
        const double ahead = x + (std::fabs(spd) + halfWidth) * dir;
        const bool ledge = !ground.at(static_cast<int>(std::floor(ahead)), static_cast<int>(y) + 1);
        if (wall || ledge)
            dir = -dir;
        w.lowest = std::min(w.lowest, x), w.highest = std::max(w.highest, x);
        const int fx = static_cast<int>(std::floor(x)), fy = static_cast<int>(y);
        if (!ground.at(fx, fy) && !ground.at(fx, fy + 1))
            ++w.offGround;
    }
    return w;
}

TEST(TerrainEnemies, EveryEnemyStandsOnFlatGroundAndPacesWithoutLeavingIt) {
    int enemies = 0;
    for (int n = 0; n < kChunkKinds; ++n) {
        const SpawnPattern* p = spawnPatternFor(n);
        if (!p || p->enemy == EnemyKind::None)
            continue;
        ++enemies;
        const Mask& ground = chunkMask(n);
        const Mask shape = enemyShape();
        const double dir = p->enemy == EnemyKind::WalkingRight ? 1 : -1;
        const double y = p->enemyAt.y;
        // Offset o for a run's first chunk, o - 2 for later ones, each give or take 2.
        for (double x = p->enemyAt.offset - 4; x <= p->enemyAt.offset + 2; x += 2) {
            SCOPED_TRACE("chunk_" + std::to_string(n) + " enemy at x " + std::to_string(x));
            // Flat under its whole width, and its body clear of the ground.
            for (int dx = -shape.width / 2; dx < shape.width / 2; ++dx)
                ASSERT_TRUE(ground.at(static_cast<int>(x) + dx, static_cast<int>(y)))
                    << "no ground at " << dx << " from its centre";
            EXPECT_FALSE(masksOverlap(shape, x, y, ground, 0, 0));
            const Walk w = walk(ground, x, y, dir, 900);
            EXPECT_EQ(w.offGround, 0);
            EXPECT_GE(w.highest - w.lowest, 24) << "it can hardly walk";
        }
    }
    EXPECT_EQ(enemies, 6);
}

// The walk model itself: a wall turns it, a ledge turns it, open ground lets it go.
TEST(TerrainEnemies, TheWalkModelTurnsAtWallsAndLedges) {
    Mask floor = Mask::box(200, 108, 0, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            floor.bits[size_t(y) * 200 + x] = x >= 150 && y >= 80; // a wall from x 150
    floor.computeBox();
    const Walk right = walk(floor, 100, 100, 1, 400);
    EXPECT_LT(right.highest, 150 - 3);
    EXPECT_LT(right.lowest, 40); // then it walked back the other way
    const Walk left = walk(floor, 60, 100, -1, 200);
    EXPECT_GE(left.lowest, 0 + 7); // turned before the ledge at the chunk's left end
    EXPECT_EQ(left.offGround, 0);
}

} // namespace
} // namespace md
