#pragma once

#include "platform/audio/SoundData.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace md {

// A short sound as the mixer keeps it: 16-bit, half the memory of floats.
struct Clip {
    int rate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    size_t frames() const { return samples.size() / size_t(channels); }
};

Clip clipOf(const SoundData& sound);

} // namespace md
