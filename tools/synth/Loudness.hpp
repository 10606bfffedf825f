#pragma once

#include "platform/audio/SoundData.hpp"

#include <vector>

namespace synth {

// Integrated loudness in LUFS, measured the broadcast way: K-weighted (a high
// shelf for the head, a high-pass for the deep bass), mean square per 400 ms
// block in steps of 100 ms, summed over the channels, blocks under -70 LUFS
// and then those 10 LU under the mean left out. A sound shorter than one
// block counts as one block padded with silence, which is how loud a short
// effect sounds next to a steady one. Silence measures -70.
double integratedLoudness(const std::vector<const std::vector<double>*>& channels, double rate);
double integratedLoudness(const md::SoundData& sound);

struct Levels {
    double loudness = -70; // LUFS
    double peak = 0;       // largest sample, linear
    double dc = 0;         // the largest channel mean, linear
};
Levels levelsOf(const md::SoundData& sound);

// A sound split into its channels, for the meters below.
struct Signal {
    std::vector<std::vector<double>> channels;
    double rate = 44100;

    size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    std::vector<const std::vector<double>*> refs() const;
    // Frames [from, to), clamped to the sound.
    Signal slice(size_t from, size_t to) const;
};
Signal signalOf(const md::SoundData& sound);
double integratedLoudness(const Signal& s);

// The loudness of every 400 ms window, `hop` seconds apart, as the broadcast
// meter's momentary reading; a sound shorter than a window gives one, padded.
std::vector<double> windowLoudness(const Signal& s, double hop);
// The loudest of them, in steps of 10 ms: how loud an effect lands.
double loudestWindow(const Signal& s);

// The largest value between the samples as well: four times oversampled
// through a windowed-sinc interpolator, as a converter would reconstruct it.
// Linear; 20 log10 of it is dBTP.
double truePeak(const Signal& s);
// Per frame: the largest of every channel's sample and the points after it.
std::vector<double> truePeakEnvelope(const Signal& s);

// What a laptop's small speakers leave: nothing below 150 Hz, a fourth-order
// Butterworth high-pass on every channel.
Signal speakerHighpass(const Signal& s);

// Second-order sections, for the meter and for the mix's sub-bass cut.
class Biquad {
public:
    Biquad() = default;
    Biquad(double b0, double b1, double b2, double a1, double a2)
        : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
    static Biquad highpass(double hz, double q, double rate);
    double process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// Removes what lies below 20 Hz, the offset with it: a fourth-order Butterworth.
void cutSubsonic(std::vector<double>& samples, double rate);

} // namespace synth
