#include "platform/gfx/Color.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace md {
namespace {

// A channel is the value rounded half away from zero and held to 0..255, as
// lround and a clamp give it, halves, both directions and strays included.
TEST(Color, MixedChannelsRoundHalfAwayFromZeroWithinTheByte) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Rgb a, b;
    } pairs[] = {{{0, 0, 0}, {255, 255, 255}}, {{255, 128, 10}, {0, 2, 0}}, {{0, 1, 2}, {2, 4, 7}}};
    auto expected = [](double v) {
        return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    int halves = 0;
    for (const auto& p : pairs)
        for (double t = -0.5; t <= 1.5; t += 1.0 / 512) {
            const Rgb got = mix(p.a, p.b, t);
            const double r = p.a.r + (p.b.r - p.a.r) * t, g = p.a.g + (p.b.g - p.a.g) * t,
                         b = p.a.b + (p.b.b - p.a.b) * t;
            halves += (r - std::floor(r) == 0.5) + (g - std::floor(g) == 0.5);
            ASSERT_EQ(got.r, expected(r)) << t;
            ASSERT_EQ(got.g, expected(g)) << t;
            ASSERT_EQ(got.b, expected(b)) << t;
        }
    EXPECT_GT(halves, 10) << "the sweep meets exact halves";
    for (double t : {nan, std::numeric_limits<double>::infinity(), -1e300, 1e300}) {
        const Rgb got = mix({0, 0, 0}, {255, 255, 255}, t);
        EXPECT_EQ(got.r, std::isnan(t) || t < 0 ? 0 : 255) << t;
    }
}

// Hues go round every 255, above and below the circle too, and a hue on the
// circle reads the same as its turns away.
TEST(Color, HuesGoRoundEvery255) {
    EXPECT_EQ(hsv(0, 255, 255), (Rgb{255, 0, 0}));
    EXPECT_EQ(hsv(100, 0, 200), (Rgb{200, 200, 200})) << "no saturation: grey";
    for (double h : {0.0, 0.5, 17.0, 42.5, 127.5, 200.25, 254.5})
        for (int turns : {-3, -1, 1, 2, 40}) {
            const double away = h + 255.0 * turns; // exact for these hues
            EXPECT_EQ(hsv(away, 195, 150), hsv(h, 195, 150)) << h << " " << turns;
        }
}

} // namespace
} // namespace md
