#include "TerrainModel.hpp"
#include "run/SpawnPatterns.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

using namespace test;

TEST(TerrainPickups, EveryPickupIsInTheRunnersReachAndClearOfTheGround) {
    int pickups = 0;
    for (int n = 0; n < kChunkKinds; ++n) {
        const SpawnPattern* p = spawnPatternFor(n);
        if (!p || p->pickups.empty())
            continue;
        const Mask& ground = chunkMask(n);
        const Envelope reach = envelopeOf(n);
        for (const SpawnPoint& s : p->pickups) {
            ++pickups;
            // Offset o for a run's first chunk, o - 2 for later ones, each give or take 2.
            for (int x = static_cast<int>(s.offset) - 4; x <= s.offset + 2; x += 2) {
                const int y = static_cast<int>(s.y);
                EXPECT_TRUE(reach.covers(x, y)) << "chunk_" << n << ": the pickup at (" << x << ", "
                                                << y << ") is out of reach";
                // It may rest on the ground, never sink into it.
                for (int dy = -2; dy <= 0; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        EXPECT_FALSE(ground.at(x + dx, y + dy))
                            << "chunk_" << n << ": the pickup at (" << x << ", " << y
                            << ") is buried";
            }
        }
    }
    EXPECT_EQ(pickups, 61);
}

// The envelope is no wider than the runner's moves: on flat ground a held jump
// lifts the body's top to 47 px above the standing top, and no higher.
TEST(TerrainPickups, TheReachOverFlatGroundEndsAtTheTopOfAHeldJump) {
    const Envelope reach = envelopeOf(0);
    const int standingTop = 100 - 20, apexTop = standingTop - 47;
    EXPECT_TRUE(reach.covers(150, apexTop));
    EXPECT_FALSE(reach.covers(150, apexTop - 2));
    EXPECT_TRUE(reach.covers(150, 99));
    EXPECT_FALSE(reach.covers(150, 100)); // never inside the ground
}

} // namespace
} // namespace md
