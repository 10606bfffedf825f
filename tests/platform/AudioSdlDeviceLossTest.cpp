// Our own engine losing SDL's device mid-game (on the dummy driver, through
// the engine's device hooks, as no real device can be pulled here): the game
// plays on silently, says so once, and gets its music back when a device can
// be opened again, at the gains set meanwhile.
#include "AudioTestSounds.hpp"
#include "TestSupport.hpp"
#include "Wait.hpp"
#include "platform/audio/SdlAudio.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

const std::vector<std::string> kTracks{"m1", "m2", "m3"};

TEST(SdlDeviceLoss, TheGamePlaysOnSilentlyAndGetsItsMusicBackAtTheNewGains) {
    test::CaughtWarnings caught;
    test::TempDir dir;
    bool plugged = true;
    int opened = 0;
    SdlAudioHooks hooks;
    hooks.open = [&](const SDL_AudioSpec& want, SDL_AudioSpec& have) -> SDL_AudioDeviceID {
        if (!plugged)
            return 0;
        ++opened;
        return SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    };
    hooks.connected = [&](SDL_AudioDeviceID) { return plugged; };
    hooks.retry = std::chrono::milliseconds(0);
    auto audio = SdlAudio::open(8, hooks);
    ASSERT_TRUE(audio) << SDL_GetError();
    for (const auto& t : kTracks) {
        ASSERT_TRUE(
            writeSound(dir.file(t + ".wav"), test::tone(2, 220, 0.3, 2), SoundFormat::Wav16));
        audio->addStream(t, dir.file(t + ".wav"));
    }
    SoundSet set;
    set.emplace("snd_jump", test::tone(2, 440));
    audio->load(set);

    audio->startTracks(kTracks, 100);
    audio->setTrackGain("m1", 0.12);
    audio->play("snd_jump", 10, 1, 1);
    audio->update();
    ASSERT_TRUE(audio->playing("m1"));
    ASSERT_TRUE(audio->playing("snd_jump"));
    EXPECT_GT(audio->musicAhead(), 0u) << "the update decoded some music";

    plugged = false;
    audio->update();
    EXPECT_TRUE(audio->deviceLost());
    ASSERT_EQ(caught.said().size(), 1u) << "one warning for the loss";
    EXPECT_NE(caught.said()[0].find("lost"), std::string::npos) << caught.said()[0];
    for (int frame = 0; frame < 5; ++frame) {
        audio->update(); // tries to reopen and fails
        audio->play("snd_jump", 10, 1, 1);
        audio->setTrackGain("m2", 0.05 * frame);
    }
    EXPECT_TRUE(audio->deviceLost());
    EXPECT_EQ(caught.said().size(), 1u) << "a failed reopen is not a new loss";
    EXPECT_FALSE(audio->playing("m1"));
    EXPECT_FALSE(audio->playing("snd_jump"));
    EXPECT_EQ(audio->log().back().name, "snd_jump") << "plays are still recorded";
    EXPECT_DOUBLE_EQ(audio->trackGain("m2"), 0.2);

    audio->setMuted(true); // the window lost its focus meanwhile
    plugged = true;
    audio->update();
    ASSERT_FALSE(audio->deviceLost());
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(audio->heardMasterGain(), 0.0f) << "a muted game stays muted on the new device";
    for (const auto& t : kTracks)
        EXPECT_TRUE(audio->playing(t)) << t << " restarted";
    EXPECT_NEAR(audio->heardTrackGain("m1"), 0.12, 1e-6) << "the gains set meanwhile are heard";
    EXPECT_NEAR(audio->heardTrackGain("m2"), 0.2, 1e-6);
    EXPECT_NEAR(audio->heardTrackGain("m3"), 0, 1e-6);
    // The dummy device mixes in real time: the restarted music is drawn on.
    const uint64_t start = audio->mixed();
    EXPECT_TRUE(test::waitUntil(
        [&] {
            audio->update();
            return audio->mixed() > start + 4096;
        },
        60));
    audio->play("snd_jump", 10, 1, 1);
    EXPECT_TRUE(audio->playing("snd_jump")) << "effects play again";
}

} // namespace
} // namespace md
