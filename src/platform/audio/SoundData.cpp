#include "platform/audio/SoundData.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sndfile.h>

namespace md {

namespace {

struct Closer {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using File = std::unique_ptr<SNDFILE, Closer>;

int libsndfileFormat(SoundFormat f) {
    switch (f) {
    case SoundFormat::Wav16:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case SoundFormat::WavFloat:
        return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    case SoundFormat::OggVorbis:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    return 0;
}

bool writeFrames(const std::string& path, const SoundData& sound, SoundFormat format,
                 double quality, const std::string& comment);

} // namespace

std::optional<SoundData> decodeSound(const std::string& path) {
    SF_INFO info{};
    File f(sf_open(path.c_str(), SFM_READ, &info));
    if (!f || info.channels < 1 || info.samplerate < 1)
        return std::nullopt;
    SoundData s;
    s.rate = info.samplerate;
    s.channels = info.channels;
    // Vorbis lengths come from the last page and can be off for damaged files:
    // read in blocks until the decoder stops rather than trusting the count.
    constexpr sf_count_t kBlock = 4096;
    std::vector<float> block(size_t(kBlock * info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_float(f.get(), block.data(), kBlock);
        if (got <= 0)
            break;
        s.samples.insert(s.samples.end(), block.begin(), block.begin() + got * info.channels);
    }
    const char* comment = sf_get_string(f.get(), SF_STR_COMMENT);
    const auto pad = size_t(loopPadOf(comment ? comment : "")) * size_t(info.channels);
    if (pad > 0 && s.samples.size() > 2 * pad) {
        s.samples.erase(s.samples.end() - std::ptrdiff_t(pad), s.samples.end());
        s.samples.erase(s.samples.begin(), s.samples.begin() + std::ptrdiff_t(pad));
    }
    return s;
}

bool writeSound(const std::string& path, const SoundData& sound, SoundFormat format, double quality,
                bool loop) {
    const size_t ch = size_t(sound.channels);
    const size_t pad = loop ? std::min(size_t(kLoopPad), sound.frames()) : 0;
    if (pad > 0) {
        SoundData padded;
        padded.rate = sound.rate;
        padded.channels = sound.channels;
        const auto& in = sound.samples;
        padded.samples.assign(in.end() - std::ptrdiff_t(pad * ch), in.end());
        padded.samples.insert(padded.samples.end(), in.begin(), in.end());
        padded.samples.insert(padded.samples.end(), in.begin(),
                              in.begin() + std::ptrdiff_t(pad * ch));
        return writeFrames(path, padded, format, quality, kLoopPadMark + std::to_string(pad));
    }
    return writeFrames(path, sound, format, quality, "");
}

namespace {

bool writeFrames(const std::string& path, const SoundData& sound, SoundFormat format,
                 double quality, const std::string& comment) {
    SF_INFO info{};
    info.samplerate = sound.rate;
    info.channels = sound.channels;
    info.format = libsndfileFormat(format);
    if (!sf_format_check(&info))
        return false;
    const std::string tmp = path + ".tmp";
    bool ok = false;
    {
        File f(sf_open(tmp.c_str(), SFM_WRITE, &info));
        if (!f)
            return false;
        if (format == SoundFormat::OggVorbis)
            sf_command(f.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
        if (!comment.empty())
            sf_set_string(f.get(), SF_STR_COMMENT, comment.c_str());
        // Without this an over-full sample wraps round in integer formats.
        sf_command(f.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
        // In blocks: the Vorbis encoder shifts everything it has not yet
        // encoded after each block, so one big write takes quadratic time.
        constexpr size_t kBlock = 4096;
        ok = true;
        for (size_t at = 0; ok && at < sound.frames(); at += kBlock) {
            const auto n = sf_count_t(std::min(kBlock, sound.frames() - at));
            ok = sf_writef_float(f.get(), sound.samples.data() + at * size_t(sound.channels), n) ==
                 n;
        }
    }
    std::error_code ec;
    if (ok)
        std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace

} // namespace md
