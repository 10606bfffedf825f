#include "platform/audio/OpenAudio.hpp"

#include "platform/audio/OpenAlAudio.hpp"
#include "platform/log/Log.hpp"

#include <algorithm>

namespace md {

namespace {

void silentWithout(const std::string& what) {
    logWarning(LogCategory::Audio, what + "; it stays silent");
}

} // namespace

std::unique_ptr<Audio> openAudio(const std::string& soundDir,
                                 const std::vector<std::string>& expected) {
    // The device first: without one there is no point decoding anything.
    auto audio = OpenAlAudio::open();
    if (!audio) {
        logWarning(LogCategory::Audio, "no sound device could be opened; playing silently");
        return std::make_unique<SilentAudio>();
    }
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

} // namespace md
