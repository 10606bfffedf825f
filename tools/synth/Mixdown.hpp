#pragma once

#include "Instrument.hpp"
#include "platform/audio/SoundData.hpp"

#include <optional>
#include <string>
#include <vector>

namespace synth {

struct Event {
    const Instrument* instrument = nullptr;
    double time = 0; // seconds from the start
    NoteSpec note;
    double toDelay = 0, toReverb = 0; // send levels
};

struct DelaySpec {
    double seconds = 0.375, feedback = 0.35, tone = 3000;
};
struct ReverbSpec {
    double size = 0.8, damping = 0.5;
};

// A stretch of the music, in seconds from the loop's start. A rest is the
// quiet stretch the arc drops into; its build, from `build` on, leads out of it.
struct Section {
    std::string name;
    double from = 0, to = 0;
    bool rest = false;
    double build = 0; // 0: no build
};

// What one output file is made of, and how it is finished.
struct Job {
    std::string name; // the sound's name, snd_...
    std::vector<Event> events;
    double seconds = 1;
    bool loop = false; // music: rendered in steady state, ends joined to the start
    bool mono = false;
    std::optional<DelaySpec> delay;
    std::optional<ReverbSpec> reverb;
    // Finishing: cut below 20 Hz, then to an integrated loudness (LUFS) with a
    // limiter holding the true peak under a ceiling.
    double loudness = -20;
    double ceiling = 0.841; // -1.5 dBTP: the encoder adds a little
    double fadeOut = 0.02;  // seconds, one-shots only
    // How the game plays it, for the mix check: the gain it passes at the
    // default volumes, and the music's sections.
    double played = 1;
    std::vector<Section> sections;
};

// How the mix came out before it was finished, for tuning the sources.
struct MixStats {
    double loudness = 0, peak = 0; // of the raw mix, LUFS and linear
    double level = 1;              // the gain that finishing applied
    double limited = 0;            // share of frames the limiter turned down
    double ceiling = 1;            // the ceiling it was finished under at last
};

md::SoundData render(const Job& job, MixStats* stats = nullptr);

// The finishing limiter's gain for every frame, given the unscaled mix's
// true-peak envelope, the level it is raised by and the ceiling: each frame's
// gain is the least any frame of the next 1.5 ms needs, let back up over
// `release` seconds and smoothed over the look-ahead, so it is down before a
// peak arrives and never bends a wave within a period.
std::vector<double> limiterGains(const std::vector<double>& peaks, double level, double ceiling,
                                 double release);

} // namespace synth
