#pragma once

#include "Mixdown.hpp"
#include "platform/audio/SoundData.hpp"

#include <vector>

namespace synth {

// What the mix must hold on a laptop: no file's true peak over -1 dBTP, every
// effect's loudest 400 ms at least 6 LU over the loudest music layer as the
// game plays them, full range and behind a small speaker's 150 Hz high-pass,
// and the music's rest 4 to 6 LU under its loudest section, its build rising
// out of it.
constexpr double kTruePeakLimit = -1;   // dBTP
constexpr double kOverBed = 6;          // LU
constexpr double kRestDepth[] = {4, 6}; // LU under the loudest section
constexpr double kBuildRise = 2;        // LU over the rest's quiet bars

double dbtp(const md::SoundData& sound);

struct Played {
    const Job* job = nullptr;
    md::SoundData sound; // the file as it decodes
};

// Prints the figures; false when one misses.
bool reportMix(const std::vector<Played>& files);

} // namespace synth
