#pragma once

#include "platform/audio/SoundData.hpp"

#include <cmath>
#include <numbers>

namespace md::test {

// A sine of `seconds` at `hz`, for feeding the engine without asset files.
inline SoundData tone(double seconds, double hz, double amplitude = 0.5, int channels = 1) {
    SoundData s;
    s.channels = channels;
    const auto frames = static_cast<size_t>(std::lround(seconds * s.rate));
    s.samples.resize(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.samples[i * size_t(channels) + size_t(c)] = static_cast<float>(
                amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / s.rate));
    return s;
}

} // namespace md::test
