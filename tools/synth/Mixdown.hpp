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
    // Finishing: cut below 20 Hz, then to an integrated loudness (LUFS) with the
    // loud samples bent softly under a ceiling.
    double loudness = -20;
    double ceiling = 0.891; // -1 dBFS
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
    double softened = 0;           // share of samples the ceiling bent
    double ceiling = 1;            // the ceiling it was finished under at last
};

md::SoundData render(const Job& job, MixStats* stats = nullptr);

} // namespace synth
