/*
 * Compares doubles with a small tolerance, so that sums of frame times reach their round targets.
 * The cases put the limit between 0.000009, still equal, and 0.00002, already apart.
 */
#include "platform/Compare.hpp"

#include <gtest/gtest.h>

namespace md {

TEST(Compare, NumbersWithinTheToleranceAreEqual) {
    struct Case {
        double a, b;
        bool eq, lt, le, gt, ge;
    };
    const Case cases[] = {
        {1.0, 1.0, true, false, true, false, true},
        {1.0, 1.0 + 0.000009, true, false, true, false, true},
        {1.0, 1.0 + 0.00002, false, true, true, false, false},
        {2.0, 1.0, false, false, false, true, true},
        {-1.0, -1.0 - 0.000005, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(eq(c.a, c.b), c.eq);
        EXPECT_EQ(lt(c.a, c.b), c.lt);
        EXPECT_EQ(le(c.a, c.b), c.le);
        EXPECT_EQ(gt(c.a, c.b), c.gt);
        EXPECT_EQ(ge(c.a, c.b), c.ge);
    }
}

TEST(Compare, TwelveSixtiethsReachAFifthOfASecond) {
    double t = 0;
    int frames = 0;
    // Adding 1.0 / 60 twelve times can miss 0.2 by a rounding error; an exact comparison might
    // then need a thirteenth frame.
    while (!ge(t, 0.2)) {
        t += 1.0 / 60;
        ++frames;
    }
    EXPECT_EQ(frames, 12);
}

} // namespace md
