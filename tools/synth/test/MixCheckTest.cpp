// The mix check against small made-up mixes: it passes one that holds and
// fails each way one can miss.
#include "../MixCheck.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace synth {
namespace {

// A steady 1 kHz tone whose level follows `dbAt` (seconds to dB).
template <class F> md::SoundData tone(double seconds, int channels, F dbAt) {
    md::SoundData s;
    s.channels = channels;
    for (size_t i = 0; i < size_t(seconds * s.rate); ++i) {
        const double t = double(i) / s.rate;
        const double v = std::pow(10.0, dbAt(t) / 20) * std::sin(2 * std::numbers::pi * 1000 * t);
        for (int c = 0; c < channels; ++c)
            s.samples.push_back(float(v));
    }
    return s;
}

struct Mix {
    Job music, effect;
    std::vector<Played> files;

    // Music of four 2 s sections, the third a breakdown whose first half is
    // `depth` dB down and whose second climbs back by `build` dB; an effect of
    // 0.3 s at `effectDb`, or mostly a 60 Hz tone of `effectLow`.
    Mix(double depth, double build, double effectDb, double effectLow = 0) {
        music.name = "music", music.loop = true, music.played = 0.1;
        for (int k = 0; k < 4; ++k)
            music.sections.push_back(
                {"s" + std::to_string(k), 2.0 * k, 2.0 * k + 2, k == 2, k == 2 ? 5.0 : 0.0});
        effect.name = "effect", effect.played = 0.2;
        auto shape = [=](double t) {
            if (t >= 4 && t < 5)
                return -12 - depth;
            if (t >= 5 && t < 6)
                return -12 - depth + build;
            return -12.0;
        };
        files.push_back({&music, tone(8, 2, shape)});
        md::SoundData e = tone(0.3, 1, [=](double) { return effectDb; });
        if (effectLow > 0) // a strong 60 Hz part a small speaker loses
            for (size_t i = 0; i < e.samples.size(); ++i)
                e.samples[i] =
                    float(e.samples[i] * 0.05 +
                          effectLow * std::sin(2 * std::numbers::pi * 60 * double(i) / e.rate));
        files.push_back({&effect, e});
    }
};

TEST(MixCheck, PassesAMixThatHoldsAndFailsEachMiss) {
    // Music at -12 dBFS played at 0.1 is about -35 LUFS in play; the effect
    // at -6 dBFS played at 0.2 near -24 in its window: 11 LU over it.
    // The breakdown's halves at -19 and -16 dBFS make it about 5 LU under.
    EXPECT_TRUE(reportMix(Mix(7, 3, -6).files));
    EXPECT_FALSE(reportMix(Mix(7, 3, -20).files)) << "the effect under the music";
    EXPECT_FALSE(reportMix(Mix(7, 3, -60, 0.9).files)) << "loud only below 150 Hz";
    EXPECT_FALSE(reportMix(Mix(1, 0.5, -6).files)) << "a flat arc";
    EXPECT_FALSE(reportMix(Mix(12, 3, -6).files)) << "a breakdown too deep";
    EXPECT_FALSE(reportMix(Mix(5, 0, -6).files)) << "no build";
}

TEST(MixCheck, ReadsTheTruePeakOfAFile) {
    EXPECT_NEAR(dbtp(tone(1, 1, [](double) { return -3.0; })), -3, 0.05);
}

} // namespace
} // namespace synth
