// The music's files as the stream reads them: the loop alone, round and round,
// the same samples a whole decode gives, without the padding that protects
// its ends from the codec.
#include "platform/audio/MusicStream.hpp"
#include "platform/audio/SoundData.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace md {
namespace {

TEST(AudioStream, APaddedLoopReadsAsTheLoopAloneRoundAndRound) {
    const std::string path = std::string(MOONDASH_SOURCE_DIR) + "/assets/sounds/snd_music_2.ogg";
    const auto whole = decodeSound(path);
    auto file = LoopingFile::open(path);
    ASSERT_TRUE(whole && file);
    ASSERT_EQ(file->channels(), 2);
    const size_t n = whole->frames(), extra = 5000;
    std::vector<int16_t> read((n + extra) * 2);
    // In odd-sized pieces, so the loop's end falls inside one.
    for (size_t at = 0; at < n + extra;) {
        const size_t piece = std::min<size_t>(3001, n + extra - at);
        file->read(read.data() + at * 2, piece);
        at += piece;
    }
    int off = 0;
    for (size_t i = 0; i < (n + extra) * 2; ++i) {
        const float want = whole->samples[i % (n * 2)];
        off += std::abs(read[i] / 32767.0f - want) > 1.5f / 32767;
    }
    EXPECT_EQ(off, 0) << "samples that differ from the decoded loop";
}

} // namespace
} // namespace md
