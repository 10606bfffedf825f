// The committed sounds as the engine decodes them: every name the game plays,
// three music layers that loop without a seam, effects short and clean.
#include "platform/audio/SoundData.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace md {
namespace {

const std::string kDir = std::string(MOONDASH_SOURCE_DIR) + "/assets/sounds";
const char* const kTracks[] = {"snd_music_1", "snd_music_2", "snd_music_3"};
const char* const kEffects[] = {"snd_slide",       "snd_fxSample", "snd_menuOpen", "snd_menuClose",
                                "snd_menuConfirm", "snd_runStart", "snd_jump",     "snd_pickup",
                                "snd_stomp",       "snd_comboEnd", "snd_death",    "snd_continue"};

const SoundSet& sounds() {
    static const SoundSet set = decodeSoundFolder(kDir);
    return set;
}

const SoundData& sound(const std::string& name) {
    static const SoundData none;
    auto it = sounds().find(name);
    return it == sounds().end() ? none : it->second;
}

double rms(const SoundData& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from * size_t(s.channels); i < to * size_t(s.channels); ++i)
        sum += double(s.samples[i]) * s.samples[i];
    return std::sqrt(sum / double(std::max<size_t>(1, (to - from) * size_t(s.channels))));
}

double peak(const SoundData& s) {
    double p = 0;
    for (float v : s.samples)
        p = std::max(p, double(std::abs(v)));
    return p;
}

// How far a sample is from the straight line through the two before it.
double surprise(const SoundData& s, int c, size_t n) {
    const size_t N = s.frames();
    auto x = [&](size_t i) { return double(s.at((i + N) % N, c)); };
    return std::abs(x(n) - (2 * x(n + N - 1) - x(n + N - 2)));
}

TEST(AudioAssets, EverySoundTheGamePlaysIsThere) {
    for (const char* n : kTracks)
        EXPECT_TRUE(sounds().count(n)) << n;
    for (const char* n : kEffects)
        EXPECT_TRUE(sounds().count(n)) << n;
}

TEST(AudioAssets, TheThreeLayersShareOneLengthOfAtLeastNinetySixSeconds) {
    const SoundData& first = sound(kTracks[0]);
    ASSERT_GT(first.frames(), 0u);
    EXPECT_GE(double(first.frames()) / first.rate, 96.0);
    for (const char* n : kTracks) {
        const SoundData& s = sound(n);
        EXPECT_EQ(s.frames(), first.frames()) << n << ": to the sample";
        EXPECT_EQ(s.rate, first.rate) << n;
        EXPECT_EQ(s.channels, 2) << n;
    }
}

TEST(AudioAssets, EachLayerLoopsWithoutAClickOrAGap) {
    for (const char* n : kTracks) {
        const SoundData& s = sound(n);
        ASSERT_GT(s.frames(), 44100u) << n;
        const size_t N = s.frames();
        for (int c = 0; c < s.channels; ++c) {
            // The seam (last sample into the first) must look like any other
            // step of the track: under what 999 steps in 1000 do.
            std::vector<double> steps;
            for (size_t i = 2; i < N; i += 7)
                steps.push_back(surprise(s, c, i));
            std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000),
                             steps.end());
            const double usual = steps[steps.size() * 999 / 1000];
            EXPECT_LE(surprise(s, c, 0), usual) << n << " channel " << c << " at the seam";
            EXPECT_LE(surprise(s, c, 1), usual) << n << " channel " << c << " after the seam";
        }
        // No silence either side of the seam.
        const size_t tenth = size_t(s.rate / 10);
        const double whole = rms(s, 0, N);
        EXPECT_GT(rms(s, 0, tenth), whole * 0.1) << n << " starts with a gap";
        EXPECT_GT(rms(s, N - tenth, N), whole * 0.1) << n << " ends with a gap";
    }
}

TEST(AudioAssets, LayersGrowFromSoftToFull) {
    const SoundData &soft = sound(kTracks[0]), &drive = sound(kTracks[1]),
                    &full = sound(kTracks[2]);
    ASSERT_GT(soft.frames(), 0u);
    const double a = rms(soft, 0, soft.frames()), b = rms(drive, 0, drive.frames()),
                 c = rms(full, 0, full.frames());
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    for (const SoundData* s : {&soft, &drive, &full})
        EXPECT_LT(peak(*s), 0.99) << "unclipped";
}

// How loud each effect is, is the sound tool's check (against its loudness
// target); here, only what the engine relies on.
TEST(AudioAssets, EffectsAreShortPunchyAndUnclipped) {
    for (const char* n : kEffects) {
        const SoundData& s = sound(n);
        ASSERT_GT(s.frames(), 0u) << n;
        const double seconds = double(s.frames()) / s.rate;
        EXPECT_LE(seconds, 1.5) << n;
        const double p = peak(s);
        EXPECT_LT(p, 0.99) << n << " clips";
        EXPECT_GT(p, 0.05) << n << " is nearly silent";
        // It is heard at once: near its peak within its first 30 ms.
        size_t onset = 0;
        while (onset < s.samples.size() && std::abs(s.samples[onset]) < p / 3)
            ++onset;
        EXPECT_LT(double(onset / size_t(s.channels)) / s.rate, 0.03) << n << " starts late";
        // And it ends in silence, so that cutting it off clicks no more than finishing it.
        EXPECT_LT(std::abs(s.samples.back()), 0.01) << n;
    }
}

} // namespace
} // namespace md
