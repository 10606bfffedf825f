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
        sf_close(f);
        return nullptr;
    }
    const char* comment = sf_get_string(f, SF_STR_COMMENT);
    long long pad = loopPadOf(comment ? comment : "");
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

// From the very start, decoding the pad away: a seek into a Vorbis stream
// need not land on the exact sample, the start always does.
void LoopingFile::rewind() {
    auto* f = static_cast<SNDFILE*>(file_);
    sf_seek(f, 0, SEEK_SET);
    std::vector<float> skip(size_t(pad_) * size_t(channels_));
    for (long long skipped = 0; skipped < pad_;) {
        const sf_count_t got = sf_readf_float(f, skip.data(), pad_ - skipped);
        if (got <= 0)
            break;
        skipped += got;
    }
    left_ = loop_;
}

void LoopingFile::read(int16_t* out, size_t frames) {
    auto* f = static_cast<SNDFILE*>(file_);
    // Floats, converted here: libsndfile would not scale a float file's samples to 16 bits.
    floats_.resize(std::max(floats_.size(), frames * size_t(channels_)));
    float* in = floats_.data();
    bool rewound = false;
    while (frames > 0) {
        const sf_count_t got =
            left_ > 0 ? sf_readf_float(f, in, std::min<sf_count_t>(sf_count_t(frames), left_)) : 0;
        if (got <= 0) {
            // A file that gives nothing even from its start is damaged: pad with silence.
            if (rewound)
                break;
            rewind();
            rewound = true;
            continue;
        }
        rewound = false;
        left_ -= got;
        for (sf_count_t i = 0; i < got * channels_; ++i)
            *out++ = toSample16(in[i]);
        frames -= size_t(got);
    }
    std::fill(out, out + frames * size_t(channels_), int16_t(0));
}

} // namespace md
