#pragma once

#include "platform/audio/SoundData.hpp"

#include <string>
#include <vector>

namespace synth {

// How alike two effects sound, each on -1..1: the correlation of their
// spectra (levels in third-octave bands, in dB) and of their loudness over
// time (RMS in 10 ms steps), the latter also with one of them played
// backwards, which catches two sounds that mirror each other.
struct Likeness {
    double spectrum = 0, envelope = 0, mirrored = 0;
};
Likeness likeness(const md::SoundData& a, const md::SoundData& b);

// Two effects are told apart when their spectra or their shapes in time differ.
constexpr double kAlike = 0.9;
bool tooAlike(const Likeness& l);

} // namespace synth
