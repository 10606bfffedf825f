// The loudness meter against the figures the broadcast standard gives, and
// the sub-bass cut against what it must take away and leave.
#include "../Loudness.hpp"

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

} // namespace
} // namespace synth
