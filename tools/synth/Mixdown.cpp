#include "Mixdown.hpp"

#include "Loudness.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

namespace synth {

namespace {

struct Bus {
    std::vector<double> l, r;
    explicit Bus(size_t n) : l(n), r(n) {}
};

// `scratch` is reused from note to note: allocating a buffer per note was most
// of the render time.
void addNote(const Event& e, size_t at, Bus& dry, Bus& delay, Bus& reverb, Bus& scratch) {
    const auto frames = size_t(std::ceil((e.note.held + e.instrument->release) * kRate)) + 1;
    if (scratch.l.size() < frames)
        scratch = Bus(frames);
    std::fill(scratch.l.begin(), scratch.l.begin() + std::ptrdiff_t(frames), 0.0);
    std::fill(scratch.r.begin(), scratch.r.begin() + std::ptrdiff_t(frames), 0.0);
    renderNote(*e.instrument, e.note, scratch.l, scratch.r, 0);
    for (size_t i = 0; i < frames && at + i < dry.l.size(); ++i) {
        const double l = scratch.l[i], r = scratch.r[i];
        dry.l[at + i] += l, dry.r[at + i] += r;
        delay.l[at + i] += l * e.toDelay, delay.r[at + i] += r * e.toDelay;
        reverb.l[at + i] += l * e.toReverb, reverb.r[at + i] += r * e.toReverb;
    }
}

// Runs the send buses through their effects and into the dry mix, in order,
// so that the delay's echoes reach the reverb as well.
void applyEffects(const Job& job, Bus& dry, Bus& delay, Bus& reverb) {
    if (job.delay) {
        PingPongDelay d(job.delay->seconds, job.delay->feedback, job.delay->tone);
        for (size_t i = 0; i < dry.l.size(); ++i) {
            double l, r;
            d.process(delay.l[i], delay.r[i], l, r);
            dry.l[i] += l, dry.r[i] += r;
            reverb.l[i] += (l + r) * 0.25;
        }
    }
    if (job.reverb) {
        Reverb v(job.reverb->size, job.reverb->damping);
        for (size_t i = 0; i < dry.l.size(); ++i) {
            double l, r;
            v.process((reverb.l[i] + reverb.r[i]) * 0.5, l, r);
            dry.l[i] += l, dry.r[i] += r;
        }
    }
}

double peakOf(const std::vector<double>& l, const std::vector<double>& r) {
    double p = 0;
    for (size_t i = 0; i < l.size(); ++i)
        p = std::max({p, std::abs(l[i]), std::abs(r[i])});
    return p;
}

// A short sound can keep an offset the sub-bass cut had no time to settle:
// take it out where the sound is loud, so its silent ends stay at zero.
void removeOffset(std::vector<double>& x) {
    double sum = 0, weights = 0, env = 0;
    std::vector<double> w(x.size());
    const double follow = std::exp(-1 / (0.005 * kRate));
    for (size_t i = 0; i < x.size(); ++i) {
        env = std::max(std::abs(x[i]), env * follow);
        w[i] = env;
        sum += x[i], weights += env;
    }
    if (weights <= 0)
        return;
    for (size_t i = 0; i < x.size(); ++i)
        x[i] -= sum * w[i] / weights;
}

double loudnessOf(const std::vector<double>& l, const std::vector<double>& r, bool mono) {
    if (mono)
        return integratedLoudness({&l}, kRate);
    return integratedLoudness({&l, &r}, kRate);
}

} // namespace

std::vector<double> limiterGains(const std::vector<double>& peaks, double level, double ceiling,
                                 double releaseSeconds) {
    constexpr size_t kAhead = 64;
    const double release = 1 - std::exp(-1 / (releaseSeconds * kRate));
    const size_t n = peaks.size();
    std::vector<double> need(n), held(n), out(n);
    for (size_t i = 0; i < n; ++i)
        need[i] = peaks[i] * level > ceiling ? ceiling / (peaks[i] * level) : 1;
    std::deque<size_t> window; // indices of rising need, the least first
    for (size_t i = n; i-- > 0;) {
        while (!window.empty() && need[window.back()] >= need[i])
            window.pop_back();
        window.push_back(i);
        if (window.front() >= i + kAhead)
            window.pop_front();
        held[i] = need[window.front()];
    }
    double g = 1;
    for (size_t i = 0; i < n; ++i)
        held[i] = g = std::min(held[i], g + (1 - g) * release);
    // Before the first frame the gain is taken as already down to the first
    // frame's, so a sound that starts loud is held from its first sample.
    const double first = n ? held[0] : 1;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += held[i] - (i >= kAhead ? held[i - kAhead] : first);
        out[i] = std::min(1.0, (sum + first * double(kAhead)) / double(kAhead));
    }
    return out;
}

md::SoundData render(const Job& job, MixStats* stats) {
    const auto length = size_t(std::llround(job.seconds * kRate));
    // A loop is rendered twice over and the second time kept: its start then
    // carries the tails of notes and echoes from the end, as it will in play.
    const size_t passes = job.loop ? 2 : 1;
    Bus dry(length * passes), delay(length * passes), reverb(length * passes), scratch(0);
    for (size_t p = 0; p < passes; ++p)
        for (const Event& e : job.events)
            addNote(e, size_t(std::llround(e.time * kRate)) + p * length, dry, delay, reverb,
                    scratch);
    applyEffects(job, dry, delay, reverb);
    // Over both passes, so the filter has settled by the loop's start.
    cutSubsonic(dry.l, kRate);
    cutSubsonic(dry.r, kRate);

    std::vector<double> l(dry.l.end() - std::ptrdiff_t(length), dry.l.end());
    std::vector<double> r(dry.r.end() - std::ptrdiff_t(length), dry.r.end());
    if (job.mono)
        for (size_t i = 0; i < length; ++i)
            l[i] = r[i] = (l[i] + r[i]) * 0.5;
    if (!job.loop) {
        const auto fade = std::min(length, size_t(job.fadeOut * kRate));
        for (size_t i = 0; i < fade; ++i) {
            const double g = double(i) / double(fade);
            l[length - 1 - i] *= g, r[length - 1 - i] *= g;
        }
    }
    const double raw = loudnessOf(l, r, job.mono);
    Signal mix;
    mix.channels.push_back(l);
    if (!job.mono)
        mix.channels.push_back(r);
    const std::vector<double> peaks = truePeakEnvelope(mix);
    mix.channels.clear();
    // Limiting takes some loudness away; a few rounds of measuring find the gain.
    double level = std::pow(10.0, (job.loudness - raw) / 20);
    std::vector<double> fl(length), fr(length), gains;
    for (int round = 0; round < 16; ++round) {
        // Music lets go slowly, so it never pumps; a short effect quickly, as
        // its loud moments follow each other within a few periods.
        gains = limiterGains(peaks, level, job.ceiling, job.loop ? 0.05 : 0.012);
        for (size_t i = 0; i < length; ++i)
            fl[i] = l[i] * level * gains[i], fr[i] = r[i] * level * gains[i];
        const double got = loudnessOf(fl, fr, job.mono);
        if (std::abs(got - job.loudness) < 0.02)
            break;
        level *= std::pow(10.0, (job.loudness - got) / 20);
    }
    if (stats) {
        *stats = {raw, peakOf(l, r), level, 0, job.ceiling};
        size_t bent = 0;
        for (double g : gains)
            bent += g < 0.999;
        stats->limited = double(bent) / double(std::max<size_t>(1, length));
    }
    if (!job.loop) {
        removeOffset(fl);
        if (!job.mono)
            removeOffset(fr);
    }
    md::SoundData out;
    out.rate = int(kRate);
    out.channels = job.mono ? 1 : 2;
    out.samples.reserve(length * size_t(out.channels));
    for (size_t i = 0; i < length; ++i) {
        out.samples.push_back(float(fl[i]));
        if (!job.mono)
            out.samples.push_back(float(fr[i]));
    }
    return out;
}

} // namespace synth
