#pragma once

#include "platform/audio/Audio.hpp"

#include <memory>
#include <string>

namespace md {

// The sound device and its sounds, made ready a file a frame: decoding every
// effect at once would hold the page's one thread for a tenth of a second.
class SoundLoader {
public:
    explicit SoundLoader(std::string dir);
    ~SoundLoader();
    // One step; true once the audio is ready to take.
    bool step();
    // The device with its sounds, or silent audio when no device would open.
    std::unique_ptr<Audio> take();

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace md
