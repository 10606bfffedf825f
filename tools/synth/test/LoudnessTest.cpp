// The loudness meter against the figures the broadcast standard gives, and
// the sub-bass cut against what it must take away and leave.
#include "../Loudness.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace synth {
namespace {

md::SoundData sine(double hz, double amplitude, double seconds, int channels = 1) {
    md::SoundData s;
    s.channels = channels;
    for (size_t i = 0; i < size_t(seconds * s.rate); ++i)
        for (int c = 0; c < channels; ++c)
            s.samples.push_back(
                float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / s.rate)));
    return s;
}

TEST(Loudness, AFullScaleSineAtOneKilohertzReadsMinusThreeOnOneChannelAndZeroOnTwo) {
    EXPECT_NEAR(integratedLoudness(sine(997, 1, 5)), -3.01, 0.05);
    EXPECT_NEAR(integratedLoudness(sine(997, 1, 5, 2)), 0.0, 0.05);
    EXPECT_NEAR(integratedLoudness(sine(997, 0.1, 5)), -23.01, 0.05) << "20 dB down";
}

TEST(Loudness, SilenceIsGatedAwayAndAShortSoundCountsAsOneBlock) {
    md::SoundData s = sine(997, 0.1, 2);
    const double steady = integratedLoudness(s);
    const size_t sound = s.samples.size();
    s.samples.resize(sound + size_t(s.rate / 2), 0.0f);
    const double halfSecondAfter = integratedLoudness(s);
    s.samples.resize(sound * 3, 0.0f);
    // The blocks across the sound's end count; the silent ones after them do not.
    EXPECT_NEAR(integratedLoudness(s), halfSecondAfter, 0.01);
    EXPECT_NEAR(halfSecondAfter, steady, 0.4);
    // 100 ms of sound in a 400 ms block: a quarter of the energy, 6 dB down.
    EXPECT_NEAR(integratedLoudness(sine(997, 0.1, 0.1)), steady - 6.02, 0.2);
    EXPECT_EQ(integratedLoudness(md::SoundData{}), -70);
}

TEST(Loudness, TheSubsonicCutTakesTheOffsetAndTheRumbleAndKeepsTheBass) {
    auto rms = [](const std::vector<double>& x, size_t from) {
        double sum = 0;
        for (size_t i = from; i < x.size(); ++i)
            sum += x[i] * x[i];
        return std::sqrt(sum / double(x.size() - from));
    };
    const double rate = 44100;
    for (auto [hz, offset, keeps] : {std::tuple{5.0, 0.2, false},
                                     {10.0, 0.0, false},
                                     {60.0, 0.0, true},
                                     {1000.0, 0.3, true}}) {
        std::vector<double> x(size_t(rate * 2));
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = offset + 0.5 * std::sin(2 * std::numbers::pi * hz * double(i) / rate);
        cutSubsonic(x, rate);
        const double left = rms(x, size_t(rate)) / (0.5 / std::sqrt(2.0));
        if (keeps)
            EXPECT_NEAR(left, 1, 0.05) << hz << " Hz";
        else
            EXPECT_LT(left, 0.12) << hz << " Hz";
        double mean = 0;
        for (size_t i = size_t(rate); i < x.size(); ++i)
            mean += x[i] / (double(x.size()) - rate);
        EXPECT_NEAR(mean, 0, 1e-3) << hz << " Hz: no offset left";
    }
}

// Faded in and out over 50 ms, so no edge rings past the wave's own peak.
md::SoundData sineAt(double hz, double amplitude, double phase, double seconds) {
    md::SoundData s;
    const size_t n = size_t(seconds * s.rate), fade = size_t(0.05 * s.rate);
    for (size_t i = 0; i < n; ++i) {
        const double edge = std::min({1.0, double(i) / double(fade), double(n - i) / double(fade)});
        const double ramp = 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
        s.samples.push_back(float(
            ramp * amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / s.rate + phase)));
    }
    return s;
}

TEST(TruePeak, FindsThePeakBetweenTheSamples) {
    // A quarter of the rate, shifted by an eighth of a turn: every sample sits
    // at 0.707 while the wave between them reaches 1, 3 dB higher.
    const md::SoundData between = sineAt(44100 / 4.0, 1, std::numbers::pi / 4, 1);
    double samplePeak = 0;
    for (float v : between.samples)
        samplePeak = std::max(samplePeak, double(std::abs(v)));
    EXPECT_NEAR(samplePeak, 0.7071, 1e-3);
    EXPECT_NEAR(20 * std::log10(truePeak(signalOf(between))), 0, 0.05);
    // A low wave has its peaks on the samples already: nothing is added.
    EXPECT_NEAR(truePeak(signalOf(sineAt(100, 0.5, 0, 1))), 0.5, 0.002);
    EXPECT_EQ(truePeak(signalOf(md::SoundData{})), 0);
}

TEST(Loudness, TheLoudestWindowIsTheBurstNotTheSilenceAroundIt) {
    md::SoundData s = sine(997, 0.1, 0.1);
    s.samples.insert(s.samples.begin(), size_t(s.rate), 0.0f);
    s.samples.resize(s.samples.size() + size_t(s.rate), 0.0f);
    // 100 ms in a 400 ms window: a quarter of a steady tone's energy.
    EXPECT_NEAR(loudestWindow(signalOf(s)), -23.01 - 6.02, 0.1);
    const std::vector<double> w = windowLoudness(signalOf(s), 0.1);
    EXPECT_EQ(w.front(), -70) << "the first window is silent";
}

TEST(Loudness, ASpeakerHighPassTakesTheBassAndKeepsTheMids) {
    for (auto [hz, lossAtLeast, lossAtMost] :
         {std::tuple{50.0, 30.0, 60.0}, {100.0, 10.0, 20.0}, {1000.0, 0.0, 0.1}}) {
        const Signal tone = signalOf(sineAt(hz, 0.5, 0, 2));
        const double loss = integratedLoudness(tone) - integratedLoudness(speakerHighpass(tone));
        EXPECT_GE(loss, lossAtLeast) << hz << " Hz";
        EXPECT_LE(loss, lossAtMost) << hz << " Hz";
    }
}

} // namespace
} // namespace synth
