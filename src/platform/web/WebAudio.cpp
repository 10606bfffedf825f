/*
 * Gives silent audio at once, whatever folder is named.
 */
#include "platform/audio/OpenAudio.hpp"

namespace md {

std::unique_ptr<Audio> openAudio(const std::string&) {
    return std::make_unique<SilentAudio>();
}

} // namespace md
