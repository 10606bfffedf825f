/*
 * Compares sounds at the gain the game plays them with and prints the figures as tables. reportMix
 * first takes the loudest music as the bed, then holds the effects against it, then checks the
 * sections of the looping files. A job's loop flag splits music from effects, and its played gain
 * is added in decibels to the measured loudness. A miss turns the verdict to false but does not
 * stop the tables. The job pointer of a Played must be set before it comes here.
 */
#include "MixCheck.hpp"

#include "Loudness.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace synth {

namespace {

// The floor turns a linear 0 into -180 dB instead of minus infinity.
double db(double linear) {
    return 20 * std::log10(std::max(linear, 1e-9));
}

// The music as it sounds under the effects: the loudest layer, full range and
// behind the speaker's high-pass.
struct Bed {
    double full = -70, speaker = -70;
};

Bed reportBed(const std::vector<Played>& files) {
    Bed bed;
    std::printf("\nmusic in play     LUFS  >150 Hz\n");
    for (const Played& f : files) {
        if (!f.job->loop)
            continue;
        const Signal s = signalOf(f.sound);
        const double full = integratedLoudness(s) + db(f.job->played);
        const double speaker = integratedLoudness(speakerHighpass(s)) + db(f.job->played);
        std::printf("%-16s %6.1f %7.1f\n", f.job->name.c_str(), full, speaker);
        // The two maxima are taken apart, so they may come from different layers. Without music
        // both stay at -70.
        bed.full = std::max(bed.full, full);
        bed.speaker = std::max(bed.speaker, speaker);
    }
    return bed;
}

bool reportEffects(const std::vector<Played>& files, const Bed& bed) {
    std::printf("\neffect in play   loudest 400 ms  over the bed  >150 Hz: over the bed\n");
    bool ok = true;
    for (const Played& f : files) {
        if (f.job->loop)
            continue;
        const Signal s = signalOf(f.sound);
        // An effect with its loudest window at -20 LUFS, played at 0.8 (-1.9 dB) over a bed of
        // -24, is only 2.1 LU above it and misses kOverBed.
        const double full = loudestWindow(s) + db(f.job->played) - bed.full;
        const double speaker = loudestWindow(speakerHighpass(s)) + db(f.job->played) - bed.speaker;
        const bool reads = full >= kOverBed && speaker >= kOverBed;
        ok = ok && reads;
        std::printf("%-16s %10.1f %+13.1f %+23.1f  %s\n", f.job->name.c_str(),
                    loudestWindow(s) + db(f.job->played), full, speaker,
                    reads ? "ok" : "off: under the music");
    }
    return ok;
}

double loudnessBetween(const Signal& s, double from, double to) {
    return integratedLoudness(s.slice(size_t(from * s.rate), size_t(to * s.rate)));
}

// Each layer's sections, the rest's depth under the loudest and its build.
bool reportArc(const Played& f) {
    const std::vector<Section>& sections = f.job->sections;
    // Also guards max_element below, which needs at least one level to point at.
    if (sections.empty())
        return true;
    const Signal s = signalOf(f.sound);
    std::vector<double> level;
    for (const Section& c : sections)
        level.push_back(loudnessBetween(s, c.from, c.to));
    const double loudest = *std::max_element(level.begin(), level.end());
    std::printf("%-16s", f.job->name.c_str());
    for (double v : level)
        std::printf(" %6.1f", v);
    bool ok = true;
    for (size_t i = 0; i < sections.size(); ++i) {
        const Section& c = sections[i];
        if (!c.rest)
            continue;
        // A loudest section at -18 and a rest at -23 give a depth of 5, inside the range; a rest
        // at -21 is 3 under and fails.
        const double depth = loudest - level[i];
        const bool deep = depth >= kRestDepth[0] && depth <= kRestDepth[1];
        std::printf("  %s %.1f under", c.name.c_str(), depth);
        ok = ok && deep;
        if (c.build > 0) {
            // The rest is split at the build's start, and the stretch after it is measured against
            // the one before.
            const double rise =
                loudnessBetween(s, c.build, c.to) - loudnessBetween(s, c.from, c.build);
            std::printf(", build %+.1f", rise);
            ok = ok && rise >= kBuildRise;
        }
    }
    std::printf("  %s\n", ok ? "ok" : "off: no arc");
    return ok;
}

} // namespace

double dbtp(const md::SoundData& sound) {
    return db(truePeak(signalOf(sound)));
}

bool reportMix(const std::vector<Played>& files) {
    const Bed bed = reportBed(files);
    bool ok = reportEffects(files, bed);
    bool header = false;
    for (const Played& f : files)
        if (f.job->loop && !f.job->sections.empty()) {
            if (!header) {
                std::printf("\nsections, LUFS  ");
                for (const Section& c : f.job->sections)
                    std::printf(" %6s", c.name.c_str());
                std::printf("\n");
                header = true;
            }
            // reportArc stands first so that its row is printed even after an earlier miss.
            ok = reportArc(f) && ok;
        }
    return ok;
}

} // namespace synth
