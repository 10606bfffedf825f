/*
 * Turns a folder's .ogg and .wav files into decoded sounds keyed by file stem, and writes and
 * reads the comment that records a loop's padding.
 */
#include "platform/audio/SoundData.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace md {

std::string loopPadComment(long long pad) {
    return kLoopPadMark + std::to_string(pad);
}

// The mark must open the comment: "loop padded by 4096" gives 4096, any other beginning gives 0.
long long loopPadOf(const std::string& comment) {
    if (comment.rfind(kLoopPadMark, 0) != 0)
        return 0;
    return std::atoll(comment.c_str() + std::strlen(kLoopPadMark));
}

SoundSet decodeSoundFolder(const std::string& dir) {
    SoundSet set;
    // Files sharing a stem, such as a.ogg and a.wav, leave one entry.
    for (const SoundFile& f : listSoundFolder(dir))
        if (auto s = decodeSound(f.path))
            set.insert_or_assign(f.name, std::move(*s));
    return set;
}

std::vector<SoundFile> listSoundFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<SoundFile> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".ogg" && p.extension() != ".wav")
            continue;
        // A failed size skips this file alone: the increment resets ec before the loop tests it.
        const uintmax_t bytes = fs::file_size(p, ec);
        if (ec)
            continue;
        out.push_back({p.stem().string(), p.string(), bytes});
    }
    std::sort(out.begin(), out.end(),
              [](const SoundFile& a, const SoundFile& b) { return a.name < b.name; });
    return out;
}

} // namespace md
