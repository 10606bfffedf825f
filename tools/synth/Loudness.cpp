/*
 * Measures how loud a sound is and how high its wave reaches between the samples, and builds the
 * second-order filters these meters need. Sound is split into channels, run through the two
 * K-weighting filters and squared, and blockPowers turns the sum over the channels into sliding
 * 400 ms means. integratedLoudness gates and averages those means, while windowLoudness and
 * loudestWindow read them ungated. Filters carry state from sample to sample, so a channel gets
 * fresh ones and is run from its first frame on.
 */
#include "Loudness.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// The K-weighting's two stages, from their analogue prototypes at any rate.
Biquad headShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent makes the corner land on f0 after the bilinear transform, whatever the rate.
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    // Divided by a0, in Biquad's order b0, b1, b2, a1, a2. At 0 Hz the gain is 1, at half the rate
    // it is vh, about 1.58 or 4 dB.
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// The b terms sum to zero, so a constant offset adds nothing to the loudness once the filter has
// settled. They are not divided by a0, which lifts the top by a0 itself: about 1.005, or 0.05 dB,
// at 44100 Hz.
Biquad weightingHighpass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// The floor keeps the logarithm finite: a mean square of 0 reads about -300.7, far under the -70
// gate, and 0.01 reads -20.691.
double lufs(double meanSquare) {
    return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-30));
}

} // namespace

// A bilinear-transform high-pass with gain 0 at 0 Hz and 1 at half the rate; hz has to stay below
// half the rate.
Biquad Biquad::highpass(double hz, double q, double rate) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// Works in place, and both sections start from rest, so an offset needs time to die away. A caller
// that wants a settled filter puts earlier sound in front, as render does with a loop's first
// pass.
void cutSubsonic(std::vector<double>& samples, double rate) {
    // Butterworth's fourth order as two sections.
    Biquad a = Biquad::highpass(20, 0.5411961, rate), b = Biquad::highpass(20, 1.3065630, rate);
    for (double& x : samples)
        x = b.process(a.process(x));
}

namespace {

// The K-weighted mean square of every 400 ms block, `hop` frames apart,
// summed over the channels.
std::vector<double> blockPowers(const std::vector<const std::vector<double>*>& channels,
                                double rate, size_t hop) {
    std::vector<double> blocks;
    if (channels.empty())
        return blocks;
    const auto block = size_t(std::llround(0.4 * rate));
    // The first channel sets the length: a shorter one reads as silence past its end, a longer one
    // is cut.
    const size_t n = std::max(channels.front()->size(), block);
    std::vector<double> power(n, 0.0);
    for (const std::vector<double>* ch : channels) {
        Biquad shelf = headShelf(rate), high = weightingHighpass(rate);
        for (size_t i = 0; i < n; ++i) {
            const double y = high.process(shelf.process(i < ch->size() ? (*ch)[i] : 0.0));
            power[i] += y * y;
        }
    }
    double running = 0;
    for (size_t i = 0; i < block; ++i)
        running += power[i];
    // The sum slides: a step adds the frames that enter and takes off those that leave. One second
    // at 44100 Hz with a hop of 4410 gives 7 blocks of 17640 frames. A rest too short for another
    // hop is dropped, and hop must be above 0 or the loop would not end.
    for (size_t start = 0;; start += hop) {
        // Adding and subtracting can leave a rounding error just below zero, which the clamp turns
        // back into silence.
        blocks.push_back(std::max(running, 0.0) / double(block));
        if (start + hop + block > n)
            break;
        for (size_t i = start; i < start + hop; ++i)
            running += power[i + block] - power[i];
    }
    return blocks;
}

// Three points between every two samples, each from the 32 samples around it
// through a windowed sinc whose taps sum to one.
constexpr int kOver = 4, kTaps = 32;
using Phases = std::array<std::array<double, kTaps>, kOver>;
// Tap k of a phase weighs the sample k - kTaps / 2 + 1 places away.
Phases interpolator() {
    Phases h{};
    for (int p = 0; p < kOver; ++p) {
        double sum = 0;
        for (int k = 0; k < kTaps; ++k) {
            // Distance from the wanted point, p / 4 of a sample past the centre, to the tap's
            // sample: p = 2 and k = 15 give 0.5. The window is 1 at t = 0 and almost 0 at 16
            // either way.
            const double t = double(p) / kOver - (k - kTaps / 2 + 1);
            const double sinc =
                std::abs(t) < 1e-12 ? 1 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
            const double a = 2 * std::numbers::pi * (t + kTaps / 2.0) / kTaps; // Blackman-Harris
            const double w = 0.35875 - 0.48829 * std::cos(a) + 0.14128 * std::cos(2 * a) -
                             0.01168 * std::cos(3 * a);
            h[size_t(p)][size_t(k)] = sinc * w;
            sum += sinc * w;
        }
        // With taps that sum to one, a constant signal keeps its level between the samples.
        for (double& c : h[size_t(p)])
            c /= sum;
    }
    return h;
}

} // namespace

double integratedLoudness(const std::vector<const std::vector<double>*>& channels, double rate) {
    const std::vector<double> blocks =
        blockPowers(channels, rate, size_t(std::llround(0.1 * rate)));
    // Averages powers, not decibels. Blocks at -20 and -40 LUFS average to about -23, so the
    // second gate sits near -33, drops the quiet one and leaves -20.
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
    return lufs(gatedMean(lufs(absolute) - 10));
}

// The pointers lead into this Signal, so they hold only while it lives and its channels stay in
// place.
std::vector<const std::vector<double>*> Signal::refs() const {
    std::vector<const std::vector<double>*> out;
    for (const auto& c : channels)
        out.push_back(&c);
    return out;
}

Signal Signal::slice(size_t from, size_t to) const {
    Signal out;
    out.rate = rate;
    // The end is clamped first and the start against it, so a range past the sound or back to
    // front comes out empty: of 100 frames, 90 to 200 gives 10 and 150 to 200 none.
    to = std::min(to, frames());
    from = std::min(from, to);
    for (const auto& c : channels)
        out.channels.emplace_back(c.begin() + std::ptrdiff_t(from), c.begin() + std::ptrdiff_t(to));
    return out;
}

Signal signalOf(const md::SoundData& sound) {
    Signal s;
    s.rate = sound.rate;
    s.channels.resize(size_t(std::max(sound.channels, 0)));
    for (auto& c : s.channels)
        c.reserve(sound.frames());
    for (size_t i = 0; i < sound.samples.size(); ++i)
        s.channels[i % s.channels.size()].push_back(sound.samples[i]);
    return s;
}

double integratedLoudness(const Signal& s) {
    return integratedLoudness(s.refs(), s.rate);
}

// Nothing is gated here, readings just stop at -70. The hop is at least one frame, since
// blockPowers would not move on with 0.
std::vector<double> windowLoudness(const Signal& s, double hop) {
    std::vector<double> out;
    for (double z :
         blockPowers(s.refs(), s.rate, std::max<size_t>(1, size_t(std::llround(hop * s.rate)))))
        out.push_back(std::max(lufs(z), -70.0));
    return out;
}

double loudestWindow(const Signal& s) {
    const std::vector<double> w = windowLoudness(s, 0.01);
    return w.empty() ? -70 : *std::max_element(w.begin(), w.end());
}

// Takes the largest value over the channels, so one gain derived from it can serve them together.
std::vector<double> truePeakEnvelope(const Signal& s) {
    static const Phases h = interpolator();
    std::vector<double> env(s.frames(), 0.0);
    for (const auto& x : s.channels) {
        const auto n = std::ptrdiff_t(x.size());
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            double peak = std::abs(x[size_t(i)]);
            // Phase 0 falls on the sample itself, already taken above, so only the three points
            // after it are computed. Neighbours beyond the ends count as silence.
            for (size_t p = 1; p < kOver; ++p) {
                double y = 0;
                for (std::ptrdiff_t k = 0; k < kTaps; ++k) {
                    const std::ptrdiff_t j = i + k - kTaps / 2 + 1;
                    if (j >= 0 && j < n)
                        y += h[p][size_t(k)] * x[size_t(j)];
                }
                peak = std::max(peak, std::abs(y));
            }
            env[size_t(i)] = std::max(env[size_t(i)], peak);
        }
    }
    return env;
}

double truePeak(const Signal& s) {
    const std::vector<double> env = truePeakEnvelope(s);
    return env.empty() ? 0 : *std::max_element(env.begin(), env.end());
}

Signal speakerHighpass(const Signal& s) {
    Signal out = s;
    for (auto& c : out.channels) {
        // A fresh pair per channel keeps one channel's filter state out of the next.
        Biquad a = Biquad::highpass(150, 0.5411961, s.rate),
               b = Biquad::highpass(150, 1.3065630, s.rate);
        for (double& x : c)
            x = b.process(a.process(x));
    }
    return out;
}

double integratedLoudness(const md::SoundData& sound) {
    std::vector<std::vector<double>> split(size_t(sound.channels));
    for (size_t i = 0; i < sound.samples.size(); ++i)
        split[i % size_t(sound.channels)].push_back(sound.samples[i]);
    std::vector<const std::vector<double>*> refs;
    for (const auto& c : split)
        refs.push_back(&c);
    return integratedLoudness(refs, sound.rate);
}

// The peak is the largest stored sample, not the one between samples. The offset keeps its sign
// and comes from the channel furthest from zero: means of 0.01 and -0.02 give -0.02.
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
        if (std::abs(mean) > std::abs(out.dc))
            out.dc = mean;
    }
    return out;
}

} // namespace synth
