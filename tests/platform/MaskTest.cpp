#include "platform/gfx/Mask.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace md {
namespace {

// The overlap rule pixel by pixel, as it reads: some world pixel covered by a
// set pixel of each.
bool overlapByPixels(const Mask& a, double ax, double ay, const Mask& b, double bx, double by) {
    const int aox = static_cast<int>(std::floor(ax)) - a.originX;
    const int aoy = static_cast<int>(std::floor(ay)) - a.originY;
    const int box = static_cast<int>(std::floor(bx)) - b.originX;
    const int boy = static_cast<int>(std::floor(by)) - b.originY;
    for (int j = 0; j < a.height; ++j)
        for (int i = 0; i < a.width; ++i)
            if (a.at(i, j) && b.at(i + aox - box, j + aoy - boy))
                return true;
    return false;
}

Mask randomMask(std::mt19937& rnd, int w, int h, double fill) {
    Mask m;
    m.resize(w, h);
    std::bernoulli_distribution solid(fill);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            m.set(i, j, solid(rnd));
    m.originX = w / 2, m.originY = h;
    m.computeBox();
    return m;
}

// Terrain masks are hundreds of pixels wide, so rows span several words: the
// word-wise test must agree with the pixel rule at every offset, across word
// edges, at negative and fractional positions.
TEST(Mask, BitRowOverlapAgreesWithThePixelRuleAcrossWordEdges) {
    std::mt19937 rnd(7);
    const Mask ground = randomMask(rnd, 300, 40, 0.02);
    const Mask sparse = randomMask(rnd, 70, 9, 0.05);
    const Mask runner = Mask::box(10, 20, 5, 20);
    int hits = 0, misses = 0;
    for (const Mask* m : {&sparse, &runner, &Mask::point()})
        for (double x = -80; x < 330; x += 1.37)
            for (double y = -25; y < 70; y += 2.6) {
                const bool want = overlapByPixels(*m, x, y, ground, -3.5, 20);
                ASSERT_EQ(masksOverlap(*m, x, y, ground, -3.5, 20), want) << x << ", " << y;
                ASSERT_EQ(masksOverlap(ground, -3.5, 20, *m, x, y), want) << x << ", " << y;
                (want ? hits : misses)++;
            }
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 100);
}

TEST(Mask, PixelOfIsTheFloorOfThePosition) {
    for (double v : {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 0.999999999999, -0.999999999999,
                     std::nextafter(1.0, 0.0), std::nextafter(-1.0, -2.0),
                     std::nextafter(0.0, -1.0), std::nextafter(0.0, 1.0), 95.99999999999999,
                     -64.00000000000001, 215.3, -100.5, 2147483646.5, -2147483647.5, -2147483648.0})
        EXPECT_EQ(pixelOf(v), static_cast<int>(std::floor(v))) << std::hexfloat << v;
}

// A point test and an overlap with the one-pixel mask are the same question.
TEST(Mask, PointTestsAgreeWithThePixelRule) {
    std::mt19937 rnd(3);
    const Mask ground = randomMask(rnd, 200, 30, 0.3);
    int hits = 0;
    for (double x = -70; x < 140; x += 0.7)
        for (double y = -5; y < 40; y += 0.9) {
            const bool want = overlapByPixels(Mask::point(), x, y, ground, 10.25, 25);
            ASSERT_EQ(maskHasPoint(ground, 10.25, 25, x, y), want) << x << ", " << y;
            hits += want;
        }
    EXPECT_GT(hits, 100);
}

TEST(Mask, BoxAndCountFollowTheSetPixels) {
    Mask m;
    m.resize(130, 5);
    EXPECT_TRUE(m.empty());
    m.set(3, 1), m.set(64, 2), m.set(129, 4);
    m.computeBox();
    EXPECT_EQ(m.count(), 3u);
    EXPECT_EQ(m.left, 3);
    EXPECT_EQ(m.right, 129);
    EXPECT_EQ(m.top, 1);
    EXPECT_EQ(m.bottom, 4);
    m.set(129, 4, false);
    EXPECT_FALSE(m.at(129, 4));
    EXPECT_TRUE(m.at(64, 2));
    EXPECT_FALSE(m.at(130, 4)) << "past the row's end";
}

} // namespace
} // namespace md
