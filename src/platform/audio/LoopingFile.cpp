/*
 * Opens a sound file through libsndfile and supplies PaddedLoop with decoded float frames and a
 * way back to the file's start. The header is checked and the padding worked out before the object
 * is built; from then on it owns the handle and closes it when destroyed.
 */
#include "platform/audio/LoopingFile.hpp"

#include <algorithm>
#include <sndfile.h>

namespace md {

// The file decoder of the desktop builds.
std::unique_ptr<LoopSource> openLoop(const std::string& path) {
    return LoopingFile::open(path);
}

std::unique_ptr<LoopingFile> LoopingFile::open(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        return nullptr;
    if (info.frames < 1 || info.channels < 1 || info.channels > 2 || info.samplerate < 1) {
        // No object owns the handle yet, so it is closed by hand.
        sf_close(f);
        return nullptr;
    }
    const char* comment = sf_get_string(f, SF_STR_COMMENT);
    long long pad = loopPadOf(comment ? comment : "");
    // The pad counts at both ends: 1000 frames with a pad of 100 loop over 800. A pad of 500 would
    // leave nothing, so it is dropped and the whole file loops.
    if (info.frames <= 2 * pad)
        pad = 0;
    std::unique_ptr<LoopingFile> file(
        new LoopingFile(f, info.samplerate, info.channels, pad, info.frames - 2 * pad));
    file->rewind();
    return file;
}

LoopingFile::~LoopingFile() {
    sf_close(static_cast<SNDFILE*>(file_));
}

long long LoopingFile::decode(float* into, long long frames) {
    return sf_readf_float(static_cast<SNDFILE*>(file_), into, frames);
}

void LoopingFile::seekStart() {
    sf_seek(static_cast<SNDFILE*>(file_), 0, SEEK_SET);
}

} // namespace md
