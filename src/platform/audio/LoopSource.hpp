#pragma once

#include "platform/audio/Clip.hpp"
#include "platform/audio/SoundData.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace md {

// A track read round and round as 16-bit samples, so its loop has no seam.
// Whatever decodes the files stands behind this, so a port can bring its own.
class LoopSource {
public:
    virtual ~LoopSource() = default;
    virtual int rate() const = 0;
    virtual int channels() const = 0;
    // Fills `frames` interleaved frames, going back to the start at the end.
    virtual void read(int16_t* out, size_t frames) = 0;
};

// The loop of a sound file (without its codec padding), read while it plays;
// nothing when the file is missing, empty or has more than two channels.
std::unique_ptr<LoopSource> openLoop(const std::string& path);
// A sound already in memory, played as a loop.
std::unique_ptr<LoopSource> loopOf(std::shared_ptr<const Clip> clip);
std::unique_ptr<LoopSource> loopOf(const SoundData& sound);

int16_t toSample16(float v);

} // namespace md
