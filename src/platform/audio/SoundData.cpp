#include "platform/audio/SoundData.hpp"

#include <algorithm>
#include <cstdio>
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
    return s;
}

SoundSet decodeSoundFolder(const std::string& dir) {
    SoundSet set;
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
        SF_INFO info{};
        File f(sf_open(p.string().c_str(), SFM_READ, &info));
        if (!f || info.samplerate < 1)
            continue;
        out.push_back({p.stem().string(), p.string(), info.frames, info.samplerate});
    }
    std::sort(out.begin(), out.end(),
              [](const SoundFile& a, const SoundFile& b) { return a.name < b.name; });
    return out;
}

bool writeSound(const std::string& path, const SoundData& sound, SoundFormat format,
                double quality) {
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

} // namespace md
