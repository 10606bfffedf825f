// mix_meter: measures a captured mix the way the sound check measures the
// files: integrated loudness, true peak, and how far the loud moments stand
// over the bed, full range and behind a laptop speaker's 150 Hz high-pass.
#include "../Loudness.hpp"
#include "../MixCheck.hpp"
#include "platform/audio/SoundData.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What a run's whole mix must come to, in LUFS.
constexpr double kMixTarget = -23, kMixMargin = 1;

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return -70;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

struct Spread {
    double integrated, bed, p90, p99, loudest;
};

// The bed is the median 400 ms window: most of a run is the music alone.
Spread spreadOf(const synth::Signal& s) {
    const std::vector<double> w = synth::windowLoudness(s, 0.1);
    return {synth::integratedLoudness(s), percentile(w, 0.5), percentile(w, 0.9),
            percentile(w, 0.99), w.empty() ? -70 : *std::max_element(w.begin(), w.end())};
}

void print(const char* what, const Spread& v) {
    std::printf("%-14s %10.1f %6.1f %+7.1f %+7.1f %+8.1f\n", what, v.integrated, v.bed,
                v.p90 - v.bed, v.p99 - v.bed, v.loudest - v.bed);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !std::strcmp(argv[1], "--help")) {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "usage: mix_meter CAPTURE.wav\n"
                     "  prints the mix's loudness, true peak and its loud windows over the bed;\n"
                     "  fails when the mix is not at %.0f LUFS +-%.0f or peaks over %.0f dBTP\n",
                     kMixTarget, kMixMargin, synth::kTruePeakLimit);
        return argc == 2 ? 0 : 2;
    }
    const auto sound = md::decodeSound(argv[1]);
    if (!sound || sound->frames() == 0) {
        std::fprintf(stderr, "mix_meter: %s: not a sound file that decodes\n", argv[1]);
        return 1;
    }
    const synth::Signal s = synth::signalOf(*sound);
    const double truePeak = synth::dbtp(*sound);
    std::printf("%s: %.1f s, %d channel(s)\n", argv[1], double(sound->frames()) / sound->rate,
                sound->channels);
    std::printf("%-14s %10s %6s %7s %7s %8s   (400 ms windows over the median)\n", "", "integrated",
                "bed", "90 %", "99 %", "loudest");
    const Spread full = spreadOf(s);
    print("full range", full);
    print("over 150 Hz", spreadOf(synth::speakerHighpass(s)));
    std::printf("true peak %.1f dBTP\n", truePeak);
    bool ok = true;
    if (std::abs(full.integrated - kMixTarget) > kMixMargin) {
        std::fprintf(stderr, "mix_meter: the mix is %.1f LUFS, not %.0f +-%.0f\n", full.integrated,
                     kMixTarget, kMixMargin);
        ok = false;
    }
    if (truePeak > synth::kTruePeakLimit) {
        std::fprintf(stderr, "mix_meter: the mix peaks at %.1f dBTP, over %.0f\n", truePeak,
                     synth::kTruePeakLimit);
        ok = false;
    }
    return ok ? 0 : 1;
}
