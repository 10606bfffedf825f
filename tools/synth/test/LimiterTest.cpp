// The finishing limiter: no frame over the ceiling, however loud the sound or
// its first sample, and a sound under the ceiling left alone.
#include "../Mixdown.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace synth {
namespace {

// A burst of clicks over a quiet hum, the loudest in the very first frame.
std::vector<double> peaksOfClicks() {
    std::vector<double> p(20000);
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = 0.2 + 0.1 * std::sin(double(i) * 0.01);
    for (size_t i = 0; i < p.size(); i += 997)
        p[i] = 3.0 - double(i) / 20000;
    return p;
}

TEST(Limiter, NoFrameEndsOverTheCeilingFromTheFirstOn) {
    const std::vector<double> p = peaksOfClicks();
    for (double level : {1.0, 4.0, 30.0}) {
        const std::vector<double> g = limiterGains(p, level, 0.8, 0.05);
        double worst = 0;
        for (size_t i = 0; i < p.size(); ++i)
            worst = std::max(worst, p[i] * level * g[i]);
        EXPECT_LE(worst, 0.8 + 1e-9) << "level " << level;
        EXPECT_LE(p[0] * level * g[0], 0.8 + 1e-9) << "the first frame";
    }
}

TEST(Limiter, LeavesAQuietSoundAloneAndComesBackUpAfterAPeak) {
    const std::vector<double> p = peaksOfClicks();
    const std::vector<double> quiet = limiterGains(p, 0.25, 0.8, 0.05);
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](double g) { return g == 1; }));
    // One click in the hum: down for it, ahead of it, and back up after it.
    std::vector<double> one(20000, 0.2);
    one[1000] = 3;
    const std::vector<double> g = limiterGains(one, 1, 0.8, 0.05);
    EXPECT_LE(g[1000], 0.8 / 3 + 1e-9);
    EXPECT_LT(g[990], 0.5) << "already on its way down";
    EXPECT_EQ(g[900], 1) << "untouched before the look-ahead";
    EXPECT_GT(g[1000 + 6600], 0.9) << "most of the way back 150 ms later";
}

} // namespace
} // namespace synth
