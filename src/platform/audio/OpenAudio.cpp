#include "platform/audio/OpenAudio.hpp"

#include "platform/audio/SdlAudio.hpp"
#include "platform/log/Log.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

// A build without OpenAL (Windows, the browser) has only our own mixer.
#ifndef MOONDASH_NO_OPENAL
#include "platform/audio/OpenAlAudio.hpp"
#endif

namespace md {

namespace {

void silentWithout(const std::string& what) {
    logWarning(LogCategory::Audio, what + "; it stays silent");
}

// Both engines take the folder the same way.
template <class Engine>
std::unique_ptr<Audio> filled(std::unique_ptr<Engine> audio, const std::string& soundDir,
                              const std::vector<std::string>& expected) {
    SoundSet shortOnes;
    const std::vector<SoundFile> files = listSoundFolder(soundDir);
    for (const std::string& name : expected)
        if (std::none_of(files.begin(), files.end(),
                         [&](const SoundFile& f) { return f.name == name; }))
            silentWithout(std::string("missing sound ")
                              .append(name)
                              .append(" (no ")
                              .append(soundDir)
                              .append("/")
                              .append(name)
                              .append(".ogg)"));
    for (const SoundFile& f : files) {
        if (f.bytes > kStreamAbove) {
            if (soundReadable(f.path))
                audio->addStream(f.name, f.path);
            else
                silentWithout("the sound " + f.path + " is damaged");
        } else if (auto s = decodeSound(f.path); s && !s->samples.empty()) {
            shortOnes.insert_or_assign(f.name, std::move(*s));
        } else {
            silentWithout("the sound " + f.path + " is damaged");
        }
    }
    audio->load(shortOnes);
    return audio;
}

std::unique_ptr<Audio> openChosen(AudioEngine engine, const std::string& soundDir,
                                  const std::vector<std::string>& expected) {
#ifndef MOONDASH_NO_OPENAL
    if (engine == AudioEngine::OpenAl) {
        if (auto audio = OpenAlAudio::open())
            return filled(std::move(audio), soundDir, expected);
        return nullptr;
    }
#endif
    (void)engine;
    if (auto audio = SdlAudio::open())
        return filled(std::move(audio), soundDir, expected);
    return nullptr;
}

} // namespace

AudioEngine chosenAudioEngine() {
#ifdef MOONDASH_NO_OPENAL
    return AudioEngine::Sdl;
#else
    // Our own mixer is every build's engine; OpenAL Soft stays for one more
    // round where it is built, as the mix ours is measured against.
    const char* asked = std::getenv("MOONDASH_AUDIO");
    const std::string_view name = asked ? asked : "";
    if (name == "openal")
        return AudioEngine::OpenAl;
    if (!name.empty() && name != "sdl")
        logWarning(LogCategory::Audio, "MOONDASH_AUDIO is \"" + std::string(name) +
                                           "\", neither \"sdl\" nor \"openal\"; using our own");
    return AudioEngine::Sdl;
#endif
}

void startAudioSystem() {
    // SDL counts its subsystems without a lock, and audio counts as events
    // too: started here, on the thread that starts the video, never on the
    // worker that opens the device beside it.
    if (chosenAudioEngine() == AudioEngine::Sdl)
        SdlAudio::startSystem();
}

std::unique_ptr<Audio> openAudio(const std::string& soundDir,
                                 const std::vector<std::string>& expected) {
    // The device first: without one there is no point decoding anything.
    if (auto audio = openChosen(chosenAudioEngine(), soundDir, expected))
        return audio;
    logWarning(LogCategory::Audio, "no sound device could be opened; playing silently");
    return std::make_unique<SilentAudio>();
}

} // namespace md
