/*
 * Converts a decoded sound to 16-bit samples, one for one, keeping its rate, channel count and
 * sample order.
 */
#include "platform/audio/Clip.hpp"

#include "platform/audio/LoopSource.hpp"

#include <algorithm>

namespace md {

Clip clipOf(const SoundData& sound) {
    Clip c;
    c.rate = sound.rate;
    c.channels = sound.channels;
    c.samples.resize(sound.samples.size());
    std::transform(sound.samples.begin(), sound.samples.end(), c.samples.begin(), toSample16);
    return c;
}

} // namespace md
