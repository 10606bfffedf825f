#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace md {

// A decoded sound: interleaved samples on [-1, 1].
struct SoundData {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    float at(size_t frame, int channel) const {
        return samples[frame * size_t(channels) + size_t(channel)];
    }
};

using SoundSet = std::map<std::string, SoundData, std::less<>>;

// A lossy codec smears the first and last few thousand samples of a file, so a
// loop whose end must meet its start exactly is stored with its own end before
// it and its own start after it, and the file says so in its comment. Only the
// loop between them is ever played or decoded.
constexpr long long kLoopPad = 4096; // frames each side
// A padded loop's comment: this, then the padding in frames.
constexpr const char* kLoopPadMark = "loop padded by ";
long long loopPadOf(const std::string& comment);
std::string loopPadComment(long long pad);

// Nothing when the file is missing or not a sound the codec can read. A
// padded loop decodes to the loop alone. (SndfileSound.cpp: a port without
// libsndfile brings its own decodeSound and openLoop, LoopSource.hpp.)
std::optional<SoundData> decodeSound(const std::string& path);
// The file opens as a sound with at least one frame, read without decoding it all.
bool soundReadable(const std::string& path);

// Every .ogg and .wav directly in the folder, by file stem. Files that do not
// decode are left out; a missing folder gives an empty set.
SoundSet decodeSoundFolder(const std::string& dir);

// A sound file's name and size, found without opening it.
struct SoundFile {
    std::string name, path;
    uintmax_t bytes = 0;
};
// The .ogg and .wav files directly in the folder, by name.
std::vector<SoundFile> listSoundFolder(const std::string& dir);

enum class SoundFormat { Wav16, WavFloat, OggVorbis };

// Writes through a temporary file renamed into place; false on failure.
// quality (0 to 1) is Vorbis's variable bit rate quality. A loop is written padded.
bool writeSound(const std::string& path, const SoundData& sound, SoundFormat format,
                double quality = 0.5, bool loop = false);

} // namespace md
