// The browser build's sound decoding: Ogg Vorbis by stb_vorbis (Debian's
// libstb-dev), in place of libsndfile, which would add a megabyte to the page.
#include "platform/audio/PaddedLoop.hpp"
#include "platform/audio/SoundData.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>

#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace md {

namespace {

// Lets the unique_ptr close the decoder, so each early return below releases it.
struct Closer {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using Vorbis = std::unique_ptr<stb_vorbis, Closer>;

// The COMMENT tag, where the encoder notes a loop's padding.
std::string commentOf(stb_vorbis* v) {
    // The comment strings belong to the decoder, so the match is returned as a copy. The tag name
    // is matched in either case, and 8 is the length of "COMMENT=".
    const stb_vorbis_comment c = stb_vorbis_get_comment(v);
    for (int i = 0; i < c.comment_list_length; ++i)
        if (strncasecmp(c.comment_list[i], "COMMENT=", 8) == 0)
            return c.comment_list[i] + 8;
    return "";
}

// A padded loop read round and round, decoded while it plays.
class VorbisLoop final : public PaddedLoop {
public:
    VorbisLoop(Vorbis v, int rate, int channels, long long pad, long long loop)
        : PaddedLoop(rate, channels, pad, loop), v_(std::move(v)), channels_(channels) {
        // Called in the body, once v_ holds the decoder: the base is built before v_, and the
        // overrides below need it.
        rewind();
    }

private:
    long long decode(float* into, long long frames) override {
        // The library takes the room in floats but returns frames: 1024 stereo frames are asked
        // for as 2048 floats and come back as at most 1024.
        return stb_vorbis_get_samples_float_interleaved(v_.get(), channels_, into,
                                                        int(frames) * channels_);
    }
    void seekStart() override { stb_vorbis_seek_start(v_.get()); }

    Vorbis v_;
    int channels_;
};

Vorbis openVorbis(const std::string& path) {
    int error = 0;
    return Vorbis(stb_vorbis_open_filename(path.c_str(), &error, nullptr));
}

} // namespace

// Decodes the whole file into memory, then cuts the loop padding off both ends. Gives nothing when
// the file will not open or its header has no channels or rate.
std::optional<SoundData> decodeSound(const std::string& path) {
    Vorbis v = openVorbis(path);
    if (!v)
        return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.channels < 1 || info.sample_rate < 1)
        return std::nullopt;
    SoundData s;
    s.rate = int(info.sample_rate);
    s.channels = info.channels;
    // Read until the decoder stops rather than trusting the length of the last page.
    std::vector<float> block(4096 * size_t(info.channels));
    for (;;) {
        const int got = stb_vorbis_get_samples_float_interleaved(v.get(), info.channels,
                                                                 block.data(), int(block.size()));
        if (got <= 0)
            break;
        // got counts frames, so it is multiplied by the channels to find the end of the floats
        // filled in.
        s.samples.insert(s.samples.end(), block.begin(), block.begin() + got * info.channels);
    }
    // Turned from frames into floats: a pad of 1000 frames in stereo cuts 2000 floats from each
    // end, and only when more than 4000 were decoded, so some sound is left.
    const auto pad = size_t(loopPadOf(commentOf(v.get()))) * size_t(info.channels);
    if (pad > 0 && s.samples.size() > 2 * pad) {
        // The tail goes first, leaving less to shift down when the front is erased.
        s.samples.erase(s.samples.end() - std::ptrdiff_t(pad), s.samples.end());
        s.samples.erase(s.samples.begin(), s.samples.begin() + std::ptrdiff_t(pad));
    }
    return s;
}

// Opens a file to be decoded as it plays, with one or two channels only. Unlike decodeSound it
// needs the length beforehand, so a file whose length comes back as 0 is refused.
std::unique_ptr<LoopSource> openLoop(const std::string& path) {
    Vorbis v = openVorbis(path);
    if (!v)
        return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    const long long frames = stb_vorbis_stream_length_in_samples(v.get());
    if (frames < 1 || info.channels < 1 || info.channels > 2 || info.sample_rate < 1)
        return nullptr;
    long long pad = loopPadOf(commentOf(v.get()));
    // Padding that would leave nothing is ignored: 5000 frames with a pad of 1000 loop over 3000,
    // but with a pad of 2500 over all 5000.
    if (frames <= 2 * pad)
        pad = 0;
    const int rate = int(info.sample_rate), channels = info.channels;
    return std::make_unique<VorbisLoop>(std::move(v), rate, channels, pad, frames - 2 * pad);
}

bool soundReadable(const std::string& path) {
    Vorbis v = openVorbis(path);
    if (!v)
        return false;
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.channels < 1 || info.sample_rate < 1)
        return false;
    // A good header is not enough: at least one frame out of the first 64 asked for must decode.
    std::vector<float> block(64 * size_t(info.channels));
    return stb_vorbis_get_samples_float_interleaved(v.get(), info.channels, block.data(),
                                                    int(block.size())) > 0;
}

// The page writes no sound files.
bool writeSound(const std::string&, const SoundData&, SoundFormat, double, bool) {
    return false;
}

} // namespace md
