#include "shell/NumberText.hpp"

#include "platform/Compare.hpp"

#include <cmath>
#include <cstdio>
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

// A clock number is its whole part, padded to two digits, a hair below the next
// whole counting as it; the numbers a run's clock shows are printed on a short
// path of their own, so both sides of its edge are held here.
TEST(NumberText, AClockNumberIsItsWholePartInTwoDigitsAtLeast) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {0, "00"},    {-0.000001, "00"}, {7.5, "07"},        {9.999995, "10"}, {10, "10"},
        {42.9, "42"}, {99.99, "99"},     {99.999995, "100"}, {100, "100"},     {123.4, "123"},
        {-0.5, "00"}, {0.999999, "01"},  {59.999999, "60"},  {60, "60"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockText(c.value), c.shown) << c.value;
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

// The digits are printf's, ties and signs included: saved texts and reports
// compare byte for byte with those written before.
TEST(NumberText, DigitsMatchPrintfFixedNotation) {
    const double values[] = {0,
                             -0.0,
                             0.125,
                             0.375,
                             2.675,
                             1.005,
                             -0.001,
                             -0.005,
                             -0.5,
                             0.5,
                             1.5,
                             2.5,
                             66.01,
                             1500,
                             -1500,
                             1e15 + 0.5,
                             4503599627370497.0,
                             123.4449,
                             1e-300,
                             1e22,
                             1e300,
                             -123456.789};
    for (double v : values) {
        char two[400];
        std::snprintf(two, sizeof two, "%.2f", v);
        if (!eq(v, std::round(v))) {
            EXPECT_EQ(showNumber(v), two) << v;
        }
        if (v >= 0) {
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", std::floor(v + kEpsilon));
            const std::string shown = clockText(v);
            EXPECT_EQ(shown.substr(shown.size() - std::string(whole).size()), whole) << v;
        }
    }
}

} // namespace
} // namespace md
