/*
 * Measures loudness in LUFS with the gated method of ITU-R BS.1770, along with peak and constant
 * offset, and removes rumble below hearing. Samples are weighted by two filters, squared and
 * summed over the channels, then averaged in overlapping blocks, of which the quiet ones are left
 * out. Filters remember past samples, so each channel gets fresh ones.
 */
#include "Loudness.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// The K-weighting's two stages, from their analogue prototypes at any rate.
Biquad headShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad weightingHighpass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    // The 1, -2, 1 is left undivided by a0, as in the standard; scaling it would shift the
    // measured loudness. It sums to 0, so a constant offset adds nothing once the filter settles.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// The floor keeps the logarithm finite for silence. A mean square of 0.01 gives -20.691.
double lufs(double meanSquare) {
    return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-30));
}

} // namespace

Biquad Biquad::highpass(double hz, double q, double rate) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// Changes the samples in place and starts its filters from rest, so pass a whole channel at once,
// not in pieces.
void cutSubsonic(std::vector<double>& samples, double rate) {
    // Butterworth's fourth order as two sections.
    Biquad a = Biquad::highpass(20, 0.5411961, rate), b = Biquad::highpass(20, 1.3065630, rate);
    for (double& x : samples)
        x = b.process(a.process(x));
}

double integratedLoudness(const std::vector<const std::vector<double>*>& channels, double rate) {
    if (channels.empty())
        return -70;
    const auto block = size_t(std::llround(0.4 * rate)), hop = size_t(std::llround(0.1 * rate));
    // A sound shorter than one 0.4 s block is padded with silence: 0.1 s of tone is averaged over
    // four times its length and reads about 6 dB lower. The first channel sets the length for all.
    const size_t n = std::max(channels.front()->size(), block);
    std::vector<double> power(n, 0.0); // K-weighted square, summed over channels
    for (const std::vector<double>* ch : channels) {
        Biquad shelf = headShelf(rate), high = weightingHighpass(rate);
        for (size_t i = 0; i < n; ++i) {
            const double y = high.process(shelf.process(i < ch->size() ? (*ch)[i] : 0.0));
            power[i] += y * y;
        }
    }
    std::vector<double> blocks;
    double running = 0;
    for (size_t i = 0; i < block; ++i)
        running += power[i];
    for (size_t start = 0;; start += hop) {
        blocks.push_back(running / double(block));
        // Stops before the window would slide past the end; a tail shorter than one hop is not
        // measured.
        if (start + hop + block > n)
            break;
        // Slides the sum by adding the samples that enter and taking off those that leave, instead
        // of summing each block again.
        for (size_t i = start; i < start + hop; ++i)
            running += power[i + block] - power[i];
    }
    auto gatedMean = [&](double above) {
        double sum = 0;
        size_t count = 0;
        for (double z : blocks)
            if (lufs(z) > above)
                sum += z, ++count;
        return count ? sum / double(count) : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0)
        return -70;
    // The second gate lies 10 below the mean of the first. With half the blocks at -20 and half at
    // -50, that mean is about -23, the gate -33, and the result -20.
    return lufs(gatedMean(lufs(absolute) - 10));
}

double integratedLoudness(const md::SoundData& sound) {
    std::vector<std::vector<double>> split(size_t(sound.channels));
    for (size_t i = 0; i < sound.samples.size(); ++i)
        split[i % size_t(sound.channels)].push_back(sound.samples[i]);
    // These point into split, which must stay unchanged until the measurement is done.
    std::vector<const std::vector<double>*> refs;
    for (const auto& c : split)
        refs.push_back(&c);
    return integratedLoudness(refs, sound.rate);
}

Levels levelsOf(const md::SoundData& sound) {
    Levels out;
    out.loudness = integratedLoudness(sound);
    std::vector<double> sums(size_t(sound.channels), 0.0);
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        out.peak = std::max(out.peak, double(std::abs(sound.samples[i])));
        sums[i % size_t(sound.channels)] += sound.samples[i];
    }
    for (double s : sums) {
        const double mean = s / double(std::max<size_t>(1, sound.frames()));
        // Keeps the sign and the worst channel: means of 0.01 and -0.03 give -0.03, where
        // averaging them would hide part of the offset.
        if (std::abs(mean) > std::abs(out.dc))
            out.dc = mean;
    }
    return out;
}

} // namespace synth
