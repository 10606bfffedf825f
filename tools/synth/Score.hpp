#pragma once

#include "Instrument.hpp"
#include "Mixdown.hpp"

#include <vector>

namespace synth {

// The music file: tempo, bars, patterns, parts and the layers that mix them;
// one job per layer, each a loop of the whole piece.
std::vector<Job> readMusic(const std::vector<Block>& blocks, const Instruments& instruments);

// The effects file: one job per effect, each a few notes on a timeline.
std::vector<Job> readEffects(const std::vector<Block>& blocks, const Instruments& instruments);

} // namespace synth
