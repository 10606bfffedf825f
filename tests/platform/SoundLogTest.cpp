#include "platform/audio/Audio.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

// Hours of play ask for millions of sounds: the log keeps the latest and
// counts the rest instead of growing with every one.
TEST(SoundLog, KeepsTheLatestEventsAndCountsTheOnesLetGo) {
    SilentAudio audio;
    const uint64_t plays = 5 * Audio::kLogKept + 7;
    for (uint64_t i = 0; i < plays; ++i) {
        audio.setFrame(i);
        audio.play(i % 2 ? "snd_jump" : "snd_pickup", 1, 1, 1);
    }
    EXPECT_LE(audio.log().size(), 2 * Audio::kLogKept);
    EXPECT_GE(audio.log().size(), Audio::kLogKept);
    EXPECT_EQ(audio.logDropped() + audio.log().size(), plays);
    EXPECT_EQ(audio.log().back().frame, plays - 1);
    EXPECT_EQ(audio.log().front().frame, audio.logDropped()) << "no gap in what is kept";
}

} // namespace
} // namespace md
