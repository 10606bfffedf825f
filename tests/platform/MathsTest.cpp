#include "platform/Maths.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace md {

namespace {

int64_t ordered(double v) {
    int64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b < 0 ? INT64_MIN - b : b;
}

// How many representable doubles lie between a and b.
int64_t ulpsApart(double a, double b) {
    const int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

} // namespace

TEST(Maths, ExactCasesAreExact) {
    EXPECT_EQ(sine(0), 0);
    EXPECT_EQ(cosine(0), 1);
    EXPECT_EQ(power(2, 10), 1024);
    EXPECT_EQ(power(9, 0.5), 3);
    EXPECT_EQ(power(0, 1.3), 0);
    EXPECT_EQ(power(5, 0), 1);
    EXPECT_EQ(power(1, 1e300), 1);
    EXPECT_TRUE(std::isnan(power(-2, 1.3)));
    EXPECT_TRUE(std::isnan(sine(INFINITY)));
    EXPECT_EQ(sine(1e-30), 1e-30);
}

// Within one unit in the last place of the system's library everywhere the
// game asks (combo counts to the power 1.3, phases of a few thousand radians).
TEST(Maths, AgreesWithTheSystemLibraryToTheLastBit) {
    for (int c = 0; c < 20000; ++c)
        ASSERT_LE(ulpsApart(power(c, 1.3), std::pow(double(c), 1.3)), 1) << c;
    for (int i = 0; i < 40000; ++i) {
        const double x = i * 0.0731 - 1500;
        ASSERT_LE(ulpsApart(sine(x), std::sin(x)), 1) << x;
        ASSERT_LE(ulpsApart(cosine(x), std::cos(x)), 1) << x;
    }
}

// The bits themselves: the browser build (musl) gave this same digest.
TEST(Maths, TheSameBitsOnEverySystem) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](double v) {
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        h = (h ^ b) * 1099511628211ull;
    };
    for (int c = 0; c < 5000; ++c)
        mix(power(c, 1.3));
    for (int i = 0; i < 5000; ++i) {
        mix(sine(i * 0.0137 - 30));
        mix(cosine(i * 0.0137 - 30));
    }
    EXPECT_EQ(h, 9732544738226929114ull);
}

} // namespace md
