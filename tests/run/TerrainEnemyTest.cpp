#include "Harness.hpp"
#include "TerrainModel.hpp"
#include "run/Enemy.hpp"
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

struct Pacing {
    double lowest = 1e9, highest = -1e9; // the span it paced
    int offGround = 0;                   // frames without ground under its feet
    int inWall = 0;                      // frames its body overlaps the ground
};

// One chunk alone, scrolling left at the run's speed; no neighbour chunk is
// there, so a walker also turns at the chunk's ends.
class LoneChunk : public Ground {
public:
    explicit LoneChunk(const Mask& m) : m_(m) {}
    bool free(const Mask& m, double x, double y) const override {
        return !masksOverlap(m, x, y, m_, shift, 0);
    }
    double shift = 0;

private:
    const Mask& m_;
};

// The enemy's own walking step against one chunk, measured in the chunk's
// coordinates: the world carries both left alike, so only the walk remains.
Pacing walk(const Mask& ground, double x, double y, double dir, int frames) {
    const Mask shape = enemyShape();
    const double scroll = 2;
    LoneChunk chunk(ground);
    Walk w{x, y, dir, 0.5, shape.width / 2.0, &shape};
    Pacing p;
    for (int f = 0; f < frames; ++f) {
        chunk.shift -= scroll; // the chunk steps before the enemy it carries
        walkStep(w, scroll, chunk);
        const double cx = w.x - chunk.shift;
        p.lowest = std::min(p.lowest, cx), p.highest = std::max(p.highest, cx);
        const int fx = static_cast<int>(std::floor(cx)), fy = static_cast<int>(y);
        if (!ground.at(fx, fy) && !ground.at(fx, fy + 1))
            ++p.offGround;
        if (masksOverlap(shape, cx, y, ground, 0, 0))
            ++p.inWall;
    }
    return p;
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
            const Pacing w = walk(ground, x, y, dir, 900);
            EXPECT_EQ(w.offGround, 0);
            EXPECT_EQ(w.inWall, 0);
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
            floor.set(x, y, x >= 150 && y >= 80); // a wall from x 150
    floor.computeBox();
    const Pacing right = walk(floor, 100, 100, 1, 400);
    EXPECT_LT(right.highest, 150 - 3);
    EXPECT_LT(right.lowest, 40); // then it walked back the other way
    EXPECT_EQ(right.inWall, 0) << "it turns in the frame it meets the wall";
    const Pacing left = walk(floor, 60, 100, -1, 200);
    EXPECT_GE(left.lowest, 0 + 7); // turned before the ledge at the chunk's left end
    EXPECT_EQ(left.offGround, 0);
}

} // namespace
} // namespace md
