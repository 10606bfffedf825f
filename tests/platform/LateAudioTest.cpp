/*
 * Checks an audio front that takes requests before its output device exists. What is asked early
 * is kept, and attach() then hands the device the tracks with their gains and the mute state, but
 * no one-shot sound. From then on requests reach the device too, while the front goes on keeping
 * its own log and gains. With no device it only answers as silent audio does.
 */
#include "platform/audio/LateAudio.hpp"

#include <gtest/gtest.h>

namespace md {

namespace {

// A device that shows what reached it.
class Device final : public SilentAudio {
public:
    void setMuted(bool m) override { muted = m; }
    bool muted = false;
};

} // namespace

TEST(LateAudio, TracksStartedBeforeTheDeviceStartOnItAtTheirGains) {
    LateAudio audio;
    audio.startTracks({"music_1", "music_2", "music_3"}, 5);
    audio.setTrackGain("music_1", 0.6);
    audio.setTrackGain("music_2", 0.25);
    audio.play("jump", 1, 1, 1); // before the device: not played late
    audio.setMuted(true);
    EXPECT_DOUBLE_EQ(audio.trackGain("music_1"), 0.6);

    auto owned = std::make_unique<Device>();
    // Taken before the move empties the pointer; from attach() on, audio holds the device this
    // refers to.
    Device& device = *owned;
    audio.attach(std::move(owned));
    ASSERT_TRUE(audio.attached());
    ASSERT_EQ(device.log().size(), 3u);
    for (const SoundEvent& e : device.log()) {
        EXPECT_EQ(e.kind, SoundEvent::Kind::Tracks);
        EXPECT_EQ(e.priority, 5);
    }
    EXPECT_DOUBLE_EQ(device.trackGain("music_1"), 0.6);
    EXPECT_DOUBLE_EQ(device.trackGain("music_2"), 0.25);
    EXPECT_DOUBLE_EQ(device.trackGain("music_3"), 0);
    EXPECT_TRUE(device.muted);

    audio.play("death", 2, 0.5, 1);
    audio.setTrackGain("music_3", 1);
    EXPECT_EQ(device.log().back().name, "death");
    EXPECT_DOUBLE_EQ(audio.trackGain("music_3"), 1);
    // The game's own log has every request, before and after, as any backend's has.
    ASSERT_EQ(audio.log().size(), 5u);
    // The three tracks fill entries 0 to 2; gain and mute requests add none.
    EXPECT_EQ(audio.log()[3].name, "jump");
    EXPECT_EQ(audio.log()[4].name, "death");
}

TEST(LateAudio, WithoutADeviceItStaysSilentAudio) {
    LateAudio audio;
    audio.attach(nullptr);
    EXPECT_FALSE(audio.attached());
    audio.startTracks({"a"}, 0);
    audio.setTrackGain("a", 0.5);
    audio.play("b", 0, 1, 1);
    EXPECT_FALSE(audio.playing("b"));
    EXPECT_DOUBLE_EQ(audio.trackGain("a"), 0.5);
}

} // namespace md
