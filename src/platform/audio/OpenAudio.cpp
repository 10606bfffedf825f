#include "platform/audio/OpenAudio.hpp"

#include "platform/audio/OpenAlAudio.hpp"

namespace md {

std::unique_ptr<Audio> openAudio(const std::string& soundDir) {
    // The device first: without one there is no point decoding anything.
    if (auto audio = OpenAlAudio::open()) {
        audio->load(decodeSoundFolder(soundDir));
        return audio;
    }
    return std::make_unique<SilentAudio>();
}

} // namespace md
