/*
 * Turns instrument blocks into settings and renders single notes from them. A note's oscillators
 * are summed, then pass through the filter, the drive, the envelope and the panning before being
 * added to the output buffers. Everything that runs during a note is local to its rendering, so
 * notes may overlap in the buffers and be rendered in any order. Bad text is reported through the
 * line it stands on.
 */
#include "Instrument.hpp"

#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kFall = 4.6; // e^-4.6 is 1 %

// At t equal to time this gives 0.01. A time of 0 or less means the move is already over, which
// also avoids the division.
double fall(double t, double time) {
    return time > 0 ? std::exp(-t * kFall / time) : 0;
}

// Multiplying by this every sample is the same fall, without an exp a sample.
double fallStep(double time) {
    return time > 0 ? std::exp(-kFall / (time * kRate)) : 0;
}

Osc::Shape shapeOf(const Line& l) {
    const std::string& s = l.arg(0);
    if (s == "sine")
        return Osc::Shape::Sine;
    if (s == "triangle")
        return Osc::Shape::Triangle;
    if (s == "saw")
        return Osc::Shape::Saw;
    if (s == "square")
        return Osc::Shape::Square;
    if (s == "noise")
        return Osc::Shape::Noise;
    // No return follows, so this function relies on fail not coming back.
    l.fail("unknown wave '" + s + "'");
}

Svf::Mode modeOf(const Line& l) {
    const std::string& s = l.arg(0);
    if (s == "lowpass")
        return Svf::Mode::Lowpass;
    if (s == "highpass")
        return Svf::Mode::Highpass;
    if (s == "bandpass")
        return Svf::Mode::Bandpass;
    l.fail("unknown filter '" + s + "'");
}

// Settings not mentioned keep the defaults of Instrument. A repeated line overrides the one before
// it, except osc, where each line adds another oscillator.
Instrument parseInstrument(const Block& b) {
    Instrument in;
    in.name = b.name();
    for (const Line& l : b.body) {
        const std::string& k = l.key();
        if (k == "osc") {
            Osc o;
            o.shape = shapeOf(l);
            o.level = l.option("level", 1, 2);
            o.detune = l.option("detune", 0, 2);
            o.semi = l.option("semi", 0, 2);
            o.pw = l.option("pw", 0.5, 2);
            o.freq = l.option("freq", 0, 2);
            o.pan = l.option("pan", 0, 2);
            o.decay = l.option("decay", 0, 2);
            in.oscs.push_back(o);
        } else if (k == "env") {
            in.attack = l.num(0), in.decay = l.num(1), in.sustain = l.num(2), in.release = l.num(3);
        } else if (k == "pitch") {
            in.pitchFrom = l.num(0), in.pitchTime = l.num(1);
        } else if (k == "filter") {
            in.filtered = true;
            in.mode = modeOf(l);
            in.cutoff = l.num(1);
            in.q = l.option("q", 0.707, 2);
            in.sweep = l.option("sweep", 0, 2);
            in.sweepTime = l.option("time", 0.2, 2);
            in.keyTrack = l.option("track", 0, 2);
        } else if (k == "vibrato") {
            in.vibRate = l.num(0), in.vibDepth = l.num(1);
            in.vibDelay = l.option("delay", 0, 2);
        } else if (k == "gain") {
            in.gain = l.num(0);
        } else if (k == "drive") {
            in.drive = l.num(0);
        } else if (k == "oneshot") {
            in.oneShot = true;
        } else if (k == "note") {
            // Called only for its check, so a bad name is reported at this line and not when a
            // drum hit first plays it.
            noteNumber(l.arg(0), l);
            in.note = l.arg(0);
        } else {
            l.fail("unknown instrument setting '" + k + "'");
        }
    }
    if (in.oscs.empty())
        b.head.fail("instrument '" + in.name + "' has no osc");
    return in;
}

// Band-limited step correction, so saws and squares do not alias at high notes.
double blep(double t, double dt) {
    // Phase t runs from 0 to 1 and dt is its step per sample, so only the samples next to the jump
    // are corrected. For a saw, just before the wrap 1 - 1 gives 0 and just after it -1 + 1 gives
    // 0: the jump passes through the middle.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double wave(Osc::Shape shape, double phase, double dt, double pw, Noise& noise) {
    switch (shape) {
    case Osc::Shape::Sine:
        return std::sin(2 * std::numbers::pi * phase);
    case Osc::Shape::Triangle:
        return 4 * std::abs(phase - 0.5) - 1;
    case Osc::Shape::Saw:
        return 2 * phase - 1 - blep(phase, dt);
    case Osc::Shape::Square: {
        const double naive = phase < pw ? 1 : -1;
        // A square jumps twice: up at phase 0 and down at pw. The second correction shifts the
        // phase so that pw lands on 0; the + 1 keeps the value given to fmod from going negative.
        return naive + blep(phase, dt) - blep(std::fmod(phase + 1 - pw, 1.0), dt);
    }
    case Osc::Shape::Noise:
        // Noise ignores the phase, so pitch, bend and detune do not change it.
        return noise.next();
    }
    return 0;
}

// The level while the note is held; the release is left to renderNote. An attack of 0 skips the
// first branch and so never divides by zero, and a decay of 0 goes straight to the sustain level.
double envelope(const Instrument& in, double t) {
    if (t < in.attack)
        return t / in.attack;
    return in.sustain + (1 - in.sustain) * fall(t - in.attack, in.decay);
}

// Equal-power panning, scaled so that the centre leaves the signal as it is: pan 0 gives 1 on both
// sides, pan -1 gives about 1.414 left and 0 right.
void panGains(double pan, double& l, double& r) {
    const double a = (pan + 1) * std::numbers::pi / 4;
    l = std::cos(a) * std::numbers::sqrt2;
    r = std::sin(a) * std::numbers::sqrt2;
}

} // namespace

// The map is not cleared first, so a block whose name is already there replaces the earlier
// instrument.
void readInstruments(const std::vector<Block>& blocks, Instruments& into) {
    for (const Block& b : blocks)
        if (b.kind() == "instrument")
            into[b.name()] = parseInstrument(b);
}

int noteNumber(const std::string& name, const Line& at) {
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        at.fail("'" + name + "' is not a note");
    // Steps count from C, where the octave number changes. A4 is 9 + 12 * 5 = 69 and Bb2 is 11 - 1
    // + 12 * 3 = 46; noteHz depends on A4 being 69.
    int n = kSteps[name[0] - 'A'];
    size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i)
        n += name[i] == '#' ? 1 : -1;
    const double octave = parseNumber(name.substr(i), at);
    return n + 12 * (int(octave) + 1);
}

double noteHz(const std::string& name, const Line& at) {
    return 440 * std::pow(2.0, (noteNumber(name, at) - 69) / 12.0);
}

// Adds to what the buffers hold, so the caller clears them. Only the left length is checked: right
// must be at least as long. Whatever runs past the end is dropped.
void renderNote(const Instrument& in, const NoteSpec& note, std::vector<double>& left,
                std::vector<double>& right, size_t start) {
    const double total = note.held + in.release;
    const auto frames = size_t(std::ceil(total * kRate));
    // The level at the moment of release, which may still be within the attack: held for 0.05 s
    // with an attack of 0.1 s, the note falls from 0.5 and not from full level.
    const double offLevel = envelope(in, note.held);
    Svf filterL(in.mode, in.q), filterR(in.mode, in.q);
    Noise noise(note.seed);
    // Relative to middle C: with keyTrack 1 a note an octave above it doubles the cutoff, and with
    // 0 the factor is 1 for every note.
    const double track = std::pow(note.hz / 261.63, in.keyTrack);
    double panL, panR;
    panGains(note.pan, panL, panR);
    const double drive = 1 + in.drive;

    struct Running {
        double phase = 0, ratio = 1, base = 0, gainL = 1, gainR = 1, fall = 1, fallStep = 1;
    };
    std::vector<Running> osc(in.oscs.size());
    for (size_t k = 0; k < osc.size(); ++k) {
        const Osc& o = in.oscs[k];
        osc[k].base = o.freq > 0 ? o.freq : note.hz;
        osc[k].ratio = std::pow(2.0, (o.semi + o.detune / 100) / 12);
        panGains(o.pan, osc[k].gainL, osc[k].gainR);
        osc[k].gainL *= o.level, osc[k].gainR *= o.level;
        // Without a decay the step has to be 1, because fallStep(0) is 0 and would silence the
        // oscillator after its first sample.
        osc[k].fallStep = o.decay > 0 ? fallStep(o.decay) : 1;
    }
    const double pitchStep = fallStep(in.pitchTime);
    const double sweepStep = fallStep(in.sweepTime);
    double pitchLeft = in.pitchFrom, sweepLeft = in.sweep, cutoff = in.cutoff;
    // The filter's cutoff moves slowly next to the signal: a new one every 16 samples.
    constexpr size_t kControl = 16;

    for (size_t i = 0; i < frames && start + i < left.size(); ++i) {
        const double t = double(i) / kRate;
        double vib = 0;
        if (in.vibDepth > 0 && t > in.vibDelay) {
            // Vibrato fades in over 0.3 s once its delay has passed. The depth is in cents, and
            // dividing by 100 turns it into semitones like pitchLeft.
            const double ramp = std::min(1.0, (t - in.vibDelay) / 0.3);
            vib = ramp * in.vibDepth / 100 * std::sin(2 * std::numbers::pi * in.vibRate * t);
        }
        const double bend = (pitchLeft != 0 || vib != 0) ? std::exp2((pitchLeft + vib) / 12) : 1;
        pitchLeft *= pitchStep;
        double l = 0, r = 0;
        for (size_t k = 0; k < osc.size(); ++k) {
            Running& o = osc[k];
            const double dt = o.base * o.ratio * bend / kRate;
            const double v = wave(in.oscs[k].shape, o.phase, dt, in.oscs[k].pw, noise) * o.fall;
            o.fall *= o.fallStep;
            o.phase += dt;
            // Taking off the floor, not just 1, keeps the phase below 1 even when a very high
            // pitch steps over several cycles at once.
            if (o.phase >= 1)
                o.phase -= std::floor(o.phase);
            l += v * o.gainL;
            r += v * o.gainR;
        }
        if (in.filtered) {
            // The first sample sets the cutoff with the whole sweep still ahead. The step is
            // raised to the 16th power to make up for the samples in between, so the sweep lasts
            // as long as it would if updated every sample.
            if (i % kControl == 0) {
                cutoff = in.cutoff * track * (sweepLeft != 0 ? std::exp2(sweepLeft) : 1);
                sweepLeft *= std::pow(sweepStep, double(kControl));
            }
            l = filterL.process(l, cutoff);
            r = filterR.process(r, cutoff);
        }
        // Dividing by tanh(drive) keeps an input of 1 at 1 while lifting quieter parts: with
        // in.drive at 1 the factor is 2, and 0.5 becomes about 0.79.
        if (in.drive > 0) {
            l = std::tanh(l * drive) / std::tanh(drive);
            r = std::tanh(r * drive) / std::tanh(drive);
        }
        double env = envelope(in, t);
        if (t >= note.held) {
            // Released: fall from where the note was, reaching silence exactly at the end.
            const double since = t - note.held;
            // The fall alone would stop at 1 % of the level, which can click; the linear factor
            // takes off that remainder.
            env = offLevel * fall(since, in.release) * (1 - since / in.release);
        }
        const double g = env * note.velocity * in.gain;
        left[start + i] += l * g * panL;
        right[start + i] += r * g * panR;
    }
}

} // namespace synth
