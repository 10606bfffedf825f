// The game's own decimal reading and writing against the C++ library's
// from_chars and to_chars, which the desktop build used before and which the
// browser's library lacks: every answer must be the same.
#include "platform/text/Decimal.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// What from_chars made of the whole text, as parseDecimal should.
bool libraryReads(const std::string& s, double& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character it cannot use and still reports success, so "12abc"
    // is turned down only because end falls short of the text's end. It also takes "inf" and
    // "nan", which isfinite keeps out.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

std::string libraryWrites(double v) {
    // The longest shortest-form double, such as -1.7976931348623157e+308, has 24 characters, so
    // the error code needs no look.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

std::string libraryFixed(double v, int decimals) {
    // Fixed notation writes out every digit before the point, up to 309 of them for the largest
    // double, hence the larger buffer.
    char buf[400];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, end);
}

// Comparing bits tells -0 from 0, which == calls equal.
uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(Decimal, ReadsWhatFromCharsReadsAndRejectsTheRest) {
    const char* const cases[] = {
        "0",
        "-0",
        "1",
        "-1",
        "0.5",
        ".5",
        "-.5",
        "5.",
        "1e5",
        "1E+5",
        "2.5e-3",
        "00012",
        "1e",
        "1e+",
        "e5",
        ".",
        "-",
        "",
        " 1",
        "1 ",
        "1,5",
        "0x1p3",
        "inf",
        "-inf",
        "nan",
        "infinity",
        "1e400",
        "-1e400",
        "1e-400",
        "2e-324",
        "3e-324",
        "4.9e-324",
        "1e-310",
        "0e-999",
        "0.000e99999",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "9007199254740993",
        "0.1",
        "0.30000000000000004",
        "123456789012345678901234567890",
        "1.00000000000000011102230246251565404236316680908203125", // a halfway case
        "1.00000000000000011102230246251565404236316680908203126",
        "--1",
        "-+1",
        "+1",
        "1.2.3",
        "1e5.5",
        "12abc"};
    for (const char* c : cases) {
        // No case has the value -7, so finding it afterwards shows that nothing was written. A
        // rejected text is not compared with want, because from_chars may have changed that:
        // "12abc" leaves 12 there.
        double want = -7, got = -7;
        const bool wanted = libraryReads(c, want);
        EXPECT_EQ(md::parseDecimal(c, got), wanted) << c;
        if (wanted)
            EXPECT_EQ(bitsOf(got), bitsOf(want)) << c;
        else
            EXPECT_EQ(got, -7) << c << ": a rejected text leaves the value alone";
    }
}

TEST(Decimal, SignsAreReadInOnePlace) {
    double v = 0;
    EXPECT_FALSE(md::parseDecimal("+5", v));
    // The third argument lets a single leading plus through.
    ASSERT_TRUE(md::parseDecimal("+5", v, true));
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(md::parseDecimal("+-5", v, true)) << "one sign at most";
    EXPECT_FALSE(md::parseDecimal("-+5", v, true));
    EXPECT_FALSE(md::parseDecimal("++5", v, true));
}

TEST(Decimal, RandomDoublesWriteAndReadAsTheLibraryDoes) {
    // The fixed seed brings the same values on every run, so a failure can be repeated.
    std::mt19937_64 gen(20270103);
    std::uniform_real_distribution<double> unit(-1000, 1000);
    for (int i = 0; i < 60000; ++i) {
        double v;
        if (i % 3 == 0) { // any bit pattern, powers of two among them
            const uint64_t b = gen();
            std::memcpy(&v, &b, sizeof v);
            // A pattern whose exponent bits are all set is an infinity or a NaN and has no decimal
            // text.
            if (!std::isfinite(v))
                continue;
        } else if (i % 3 == 1) {
            // Exponents run from -1000 to 999. The next double below a power of two is half as far
            // away as the next above, an uneven gap that the shortest digits must allow for.
            v = std::ldexp(1.0, static_cast<int>(gen() % 2000) - 1000);
        } else {
            v = unit(gen);
        }
        const std::string text = md::shortestDecimal(v);
        ASSERT_EQ(text, libraryWrites(v)) << bitsOf(v);
        double back = 0;
        ASSERT_TRUE(md::parseDecimal(text, back)) << text;
        ASSERT_EQ(bitsOf(back), bitsOf(v)) << text;
        if (std::fabs(v) < 1e12) {
            for (int decimals : {0, 2, 5})
                ASSERT_EQ(md::fixedDecimal(v, decimals), libraryFixed(v, decimals)) << text;
        }
    }
}

TEST(Decimal, FixedPlacesRoundTheExactValueHalvesToEven) {
    // 0.125 and 0.375 are exact in binary and so true halves: 0.12 and 0.38 are the neighbours
    // with an even last digit.
    EXPECT_EQ(md::fixedDecimal(0.125, 2), "0.12");
    EXPECT_EQ(md::fixedDecimal(0.375, 2), "0.38");
    EXPECT_EQ(md::fixedDecimal(2.675, 2), "2.67"); // 2.67499999... in binary
    // The sign stays even when every digit rounds away.
    EXPECT_EQ(md::fixedDecimal(-0.001, 2), "-0.00");
    EXPECT_EQ(md::fixedDecimal(1e21, 0), "1000000000000000000000");
}

} // namespace
