#include "shell/NumberText.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace md {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Times from a damaged stats.ini: each must come out at once, in a sane form.
TEST(NumberText, TimesOfAnySizeCarryByDivisionAndShowWithoutOverflow) {
    const struct {
        double seconds;
        const char* shown;
    } cases[] = {
        {75.5, "01:15:50"},
        {3600, "60:00:00"},
        {6000, "100:00:00"},
        {59.99999999999, "01:00:00"},
        {-5, "00:00:00"},
        {kNaN, "00:00:00"},
        {kInf, "00:00:00"},
        {-kInf, "00:00:00"},
        {1e12 + 30, "16666666667:10:00"},
        {1e300, ""}, // only no hang: its digits are checked below
    };
    for (const auto& c : cases) {
        double minutes = 0, seconds = c.seconds;
        carryMinutes(minutes, seconds);
        const std::string text = clockText(minutes, seconds);
        if (*c.shown) {
            EXPECT_EQ(text, c.shown) << c.seconds;
        }
        if (std::isfinite(c.seconds) && c.seconds >= 60) {
            EXPECT_GE(seconds, -1e-6) << c.seconds;
            EXPECT_LT(seconds, 60) << c.seconds;
        }
    }
    double minutes = 0, seconds = 1e300;
    carryMinutes(minutes, seconds);
    const std::string huge = clockText(minutes, seconds);
    EXPECT_EQ(huge.find_first_not_of("0123456789:"), std::string::npos) << huge;
    EXPECT_GT(huge.size(), 290u);
}

TEST(NumberText, CountsThatAreNotFiniteShowAsZeroAndHugeOnesInFull) {
    EXPECT_EQ(showNumber(kNaN), "0");
    EXPECT_EQ(showNumber(kInf), "0");
    EXPECT_EQ(showNumber(-kInf), "0");
    EXPECT_EQ(showNumber(-5), "-5");
    EXPECT_EQ(showNumber(1e20), "100000000000000000000");
    EXPECT_EQ(showNumber(1e308).size(), 309u);
    EXPECT_EQ(clockText(1e19), "10000000000000000000");
    EXPECT_EQ(hundredthsOf(kNaN), 0);
}

} // namespace
} // namespace md
