#include "TerrainModel.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

using namespace test;

// No chunk that a run can draw is a stretch of nothing to do: a runner that
// touches no key falls or runs into a wall somewhere inside it.
TEST(TerrainObstacles, StandingStillDiesInEveryPooledChunk) {
    for (int n = 1; n < kChunkKinds; ++n) {
        if (!pooled(n))
            continue;
        const IdleRun r = runIdle(n);
        EXPECT_TRUE(r.died) << "chunk_" << n << " lets an idle runner through";
        if (r.died) {
            EXPECT_GE(r.at, 0) << "chunk_" << n << ": died before it, " << r.how;
            EXPECT_LE(r.at, chunkMask(n).width) << "chunk_" << n << ": died after it, " << r.how;
        }
    }
}

// The model itself: flat ground lets the idle runner through.
TEST(TerrainObstacles, StandingStillSurvivesTheFlatStart) {
    EXPECT_FALSE(runIdle(0).died);
}

} // namespace
} // namespace md
