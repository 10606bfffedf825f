/*
 * Spreads the opening of the audio over repeated calls to step: the first opens the device and
 * lists the folder, and each later one handles a single file until none are left. Long files go
 * straight to the device as streams, while decoded short ones gather in the state until take loads
 * them together and gives the device away.
 */
#include "platform/web/SoundLoader.hpp"

#include "platform/audio/OpenAudio.hpp"
#include "platform/audio/SdlAudio.hpp"
#include "platform/audio/SoundData.hpp"
#include "platform/log/Log.hpp"

#include <vector>

namespace md {

struct SoundLoader::State {
    std::string dir;
    bool started = false;
    std::unique_ptr<SdlAudio> device;
    std::vector<SoundFile> files;
    size_t next = 0;
    SoundSet shortOnes;
};

SoundLoader::SoundLoader(std::string dir) : s_(std::make_unique<State>()) {
    s_->dir = std::move(dir);
}

SoundLoader::~SoundLoader() = default;

bool SoundLoader::step() {
    State& s = *s_;
    if (!s.started) {
        s.started = true;
        s.device = SdlAudio::open();
        if (!s.device) {
            logWarning(LogCategory::Audio, "no sound device could be opened; playing silently");
            return true;
        }
        s.files = listSoundFolder(s.dir);
        // With three files, the fifth call is the first to return true: one to open, three for
        // files, one to find none left.
        return false;
    }
    if (!s.device)
        return true;
    if (s.next < s.files.size()) {
        // The index moves on before decoding, so a file that fails to decode is skipped, not tried
        // again.
        const SoundFile& f = s.files[s.next++];
        // As openAudio takes a folder: the long files stream, the short decode now.
        if (f.bytes > kStreamAbove)
            s.device->addStream(f.name, f.path);
        else if (auto sound = decodeSound(f.path))
            s.shortOnes.insert_or_assign(f.name, std::move(*sound));
        return false;
    }
    return true;
}

std::unique_ptr<Audio> SoundLoader::take() {
    State& s = *s_;
    if (!s.device)
        return std::make_unique<SilentAudio>();
    s.device->load(s.shortOnes);
    s.shortOnes.clear();
    // Leaves device null, so a further take would give silent audio.
    return std::move(s.device);
}

} // namespace md
