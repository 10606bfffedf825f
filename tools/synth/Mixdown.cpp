#include "Mixdown.hpp"

#include <algorithm>
#include <cmath>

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

// Loudness as the ear has it, roughly: the RMS of what is above the deep bass,
// so a layer with a sub is not turned down for energy nobody hears.
double loudnessOf(const std::vector<double>& l, const std::vector<double>& r) {
    Svf hl(Svf::Mode::Highpass, 0.707), hr(Svf::Mode::Highpass, 0.707);
    double sum = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        const double a = hl.process(l[i], 120), b = hr.process(r[i], 120);
        sum += a * a + b * b;
    }
    return std::sqrt(sum / double(2 * std::max<size_t>(1, l.size())));
}

double peakOf(const std::vector<double>& l, const std::vector<double>& r) {
    double p = 0;
    for (size_t i = 0; i < l.size(); ++i)
        p = std::max({p, std::abs(l[i]), std::abs(r[i])});
    return p;
}

// Leaves quiet samples alone and bends loud ones under the ceiling.
double soften(double x, double ceiling) {
    const double knee = ceiling * 0.7;
    const double a = std::abs(x);
    if (a <= knee)
        return x;
    const double room = ceiling - knee;
    return std::copysign(knee + room * std::tanh((a - knee) / room), x);
}

} // namespace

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
    const double measured = job.loudness ? loudnessOf(l, r) : peakOf(l, r);
    const double wanted = job.loudness ? std::pow(10.0, *job.loudness / 20) : job.peak;
    const double level = measured > 1e-12 ? wanted / measured : 0;
    const double ceiling = job.loudness ? job.ceiling : 2; // a peak target needs no ceiling
    if (stats) {
        *stats = {loudnessOf(l, r), peakOf(l, r), level, 0};
        size_t bent = 0;
        for (size_t i = 0; i < length; ++i)
            bent +=
                std::abs(l[i] * level) > ceiling * 0.7 || std::abs(r[i] * level) > ceiling * 0.7;
        stats->softened = double(bent) / double(std::max<size_t>(1, length));
    }
    md::SoundData out;
    out.rate = int(kRate);
    out.channels = job.mono ? 1 : 2;
    out.samples.reserve(length * size_t(out.channels));
    for (size_t i = 0; i < length; ++i) {
        out.samples.push_back(float(soften(l[i] * level, ceiling)));
        if (!job.mono)
            out.samples.push_back(float(soften(r[i] * level, ceiling)));
    }
    return out;
}

} // namespace synth
