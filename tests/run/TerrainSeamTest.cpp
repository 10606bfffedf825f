/*
 * Checks that neighbouring chunks meet on level ground, first on the masks alone and then in a
 * running game. firstBadColumn() is the shared measure: it compares a range of columns with the
 * flat seam of a type and returns the end of the range when they agree, so the tests expect
 * exactly that end. What counts as solid is handed in: two overlaid masks, one mask, or the world
 * itself.
 */
#include "Harness.hpp"
#include "TerrainModel.hpp"
#include "run/Chunk.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace md {
namespace {

using namespace test;

// The first column in [from, to) whose ground differs from a seam of `type`, or to.
template <class Solid> int firstBadColumn(int from, int to, int type, Solid solid) {
    for (int x = from; x < to; ++x)
        for (int y = 0; y < kRoomHeight; ++y)
            if (solid(x, y) != (y >= seamTop(type)))
                return x;
    return to;
}

TEST(TerrainSeams, EveryPairThePoolsAllowJoinsFlatAtEveryOverlap) {
    int pairs = 0;
    for (int a = 0; a < kChunkKinds; ++a) {
        // Chunk 0 is let in as the left side whatever its pool, but b starts at 1, so no pair
        // leads back to it.
        if (a != 0 && !pooled(a))
            continue;
        for (int b = 1; b < kChunkKinds; ++b) {
            if (!pooled(b) || entryOf(b) != exitOf(a))
                continue;
            ++pairs;
            const Mask& ma = chunkMask(a);
            const Mask& mb = chunkMask(b);
            // Placement lets consecutive chunks overlap by 0 to 4 px.
            for (int overlap = 0; overlap <= 4; ++overlap) {
                // With a 320 px chunk and overlap 4 the join is column 316, and columns 316 to 319
                // belong to both chunks; ground in either one counts as solid.
                const int join = ma.width - overlap;
                auto solid = [&](int x, int y) { return ma.at(x, y) || mb.at(x - join, y); };
                const int bad = firstBadColumn(join - 12, join + 12, exitOf(a), solid);
                EXPECT_EQ(bad, join + 12)
                    << "chunk_" << a << " -> chunk_" << b << ", overlap " << overlap << ": column "
                    << bad - join << " from the join";
            }
        }
    }
    EXPECT_EQ(pairs, 46); // 5 x 5 on type 1, 3 x 3 on type 2, 4 x 3 on type 3
}

TEST(TerrainSeams, ChunksInNoPoolStartAsTypeOneAndEndOnTheirExitType) {
    for (int n = 12; n < kChunkKinds; ++n) {
        if (kChunkTable[static_cast<size_t>(n)].maskOf != n)
            continue; // chunk_19 wears chunk_11's ground
        const Mask& m = chunkMask(n);
        EXPECT_EQ(firstBadColumn(0, 8, 1, [&](int x, int y) { return m.at(x, y); }), 8)
            << "chunk_" << n;
        EXPECT_EQ(firstBadColumn(m.width - 8, m.width, exitOf(n),
                                 [&](int x, int y) { return m.at(x, y); }),
                  m.width)
            << "chunk_" << n;
    }
}

TEST(TerrainSeams, RunsJoinTheirChunksWithoutStepOrGap) {
    int seams = 0;
    for (uint64_t seed : {2u, 9u}) {
        Harness h({.seed = seed});
        for (int f = 0; f < 1500; ++f) {
            h.frames(1);
            std::vector<Chunk*> chunks;
            h.world().each<Chunk>([&](Chunk& c) { chunks.push_back(&c); });
            // Neighbours in the list must be neighbours on screen, as the loop below pairs each
            // chunk with the one before it.
            std::sort(chunks.begin(), chunks.end(),
                      [](const Chunk* p, const Chunk* q) { return p->x < q->x; });
            for (size_t i = 1; i < chunks.size(); ++i) {
                const Chunk& a = *chunks[i - 1];
                const Chunk& b = *chunks[i];
                const int join = static_cast<int>(b.x);
                const double overlap = a.x + a.width() - b.x;
                ASSERT_TRUE(overlap >= 0 && overlap <= 4) << overlap;
                // Half a pixel in, so that the pixel's centre is asked for and not its edge.
                auto solid = [&](int x, int y) { return h.world().pointInSolid(x + 0.5, y + 0.5); };
                const int bad = firstBadColumn(join - 8, join + 8, a.table().exit, solid);
                ASSERT_EQ(bad, join + 8) << a.kind() << " -> " << b.kind() << " at frame " << f;
                ++seams;
            }
        }
    }
    // A frame with fewer than two chunks checks nothing, so this makes sure that enough seams were
    // met.
    EXPECT_GT(seams, 1000);
}

} // namespace
} // namespace md
