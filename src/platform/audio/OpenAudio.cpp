/*
 * Chooses between real and silent audio, then sorts the folder's files by size into streamed
 * tracks and sounds decoded and loaded at once.
 */
#include "platform/audio/OpenAudio.hpp"

#include "platform/audio/OpenAlAudio.hpp"
#include "platform/log/Log.hpp"

namespace md {

std::unique_ptr<Audio> openAudio(const std::string& soundDir) {
    // The device first: without one there is no point decoding anything.
    auto audio = OpenAlAudio::open();
    if (!audio) {
        logWarning(LogCategory::Audio, "no sound device could be opened; playing silently");
        return std::make_unique<SilentAudio>();
    }
    SoundSet shortOnes;
    for (const SoundFile& f : listSoundFolder(soundDir)) {
        // A file of exactly 262144 bytes is still decoded; one byte more makes it a stream.
        if (f.bytes > kStreamAbove)
            audio->addStream(f.name, f.path);
        else if (auto s = decodeSound(f.path))
            shortOnes.insert_or_assign(f.name, std::move(*s));
    }
    audio->load(shortOnes);
    return audio;
}

} // namespace md
