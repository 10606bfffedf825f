#include "platform/audio/OpenAudio.hpp"

#include "platform/audio/SdlAudio.hpp"
#include "platform/log/Log.hpp"

#include <cstdlib>
#include <string_view>

// A build without OpenAL (Windows, the browser) has only our own mixer.
#ifndef MOONDASH_NO_OPENAL
#include "platform/audio/OpenAlAudio.hpp"
#endif

namespace md {

namespace {

// Both engines take the folder the same way.
template <class Engine>
std::unique_ptr<Audio> filled(std::unique_ptr<Engine> audio, const std::string& soundDir) {
    SoundSet shortOnes;
    for (const SoundFile& f : listSoundFolder(soundDir)) {
        if (f.bytes > kStreamAbove)
            audio->addStream(f.name, f.path);
        else if (auto s = decodeSound(f.path))
            shortOnes.insert_or_assign(f.name, std::move(*s));
    }
    audio->load(shortOnes);
    return audio;
}

std::unique_ptr<Audio> openChosen(AudioEngine engine, const std::string& soundDir) {
#ifndef MOONDASH_NO_OPENAL
    if (engine == AudioEngine::OpenAl) {
        if (auto audio = OpenAlAudio::open())
            return filled(std::move(audio), soundDir);
        return nullptr;
    }
#endif
    (void)engine;
    if (auto audio = SdlAudio::open())
        return filled(std::move(audio), soundDir);
    return nullptr;
}

} // namespace

AudioEngine chosenAudioEngine() {
#ifdef MOONDASH_NO_OPENAL
    return AudioEngine::Sdl;
#else
    const char* asked = std::getenv("MOONDASH_AUDIO");
    const std::string_view name = asked ? asked : "";
    if (name == "sdl")
        return AudioEngine::Sdl;
    if (!name.empty() && name != "openal")
        logWarning(LogCategory::Audio, "MOONDASH_AUDIO is \"" + std::string(name) +
                                           "\", neither \"openal\" nor \"sdl\"; using OpenAL");
    return AudioEngine::OpenAl;
#endif
}

std::unique_ptr<Audio> openAudio(const std::string& soundDir) {
    // The device first: without one there is no point decoding anything.
    if (auto audio = openChosen(chosenAudioEngine(), soundDir))
        return audio;
    logWarning(LogCategory::Audio, "no sound device could be opened; playing silently");
    return std::make_unique<SilentAudio>();
}

} // namespace md
