#include "platform/audio/OpenAudio.hpp"
#include "platform/log/Log.hpp"

namespace md {

// No OpenAL on Windows; until the game mixes over SDL's device it plays silently.
std::unique_ptr<Audio> openAudio(const std::string& soundDir) {
    (void)soundDir;
    logWarning(LogCategory::Audio, "this build has no sound engine; playing silently");
    return std::make_unique<SilentAudio>();
}

} // namespace md
