// The OpenAL engine on the null device (CTest sets ALSOFT_DRIVERS=null):
// voices are taken, stolen, stopped and freed as the pool says.
#include "AudioTestSounds.hpp"
#include "platform/audio/OpenAlAudio.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace md {
namespace {

using test::tone;

// Three names matter to the counts: with the eight voices SetUp opens, five are left for effects
// once these have started.
const std::vector<std::string> kTracks{"snd_music_1", "snd_music_2", "snd_music_3"};

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and none
// sees voices or log entries left by another.
class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        audio = OpenAlAudio::open(8);
        // A skip in SetUp also keeps the test body from running, so the bodies can use audio
        // without checking it for null.
        if (!audio)
            GTEST_SKIP() << "no OpenAL device, not even the null one";
        SoundSet set;
        for (const auto& t : kTracks)
            set.emplace(t, tone(1, 220, 0.3, 2));
        // The two-second effects outlast the quick checks made on them, while the blip's hundredth
        // of a second lets a test wait for its end.
        set.emplace("snd_jump", tone(2, 440));
        set.emplace("snd_pickup", tone(2, 880));
        set.emplace("snd_blip", tone(0.01, 880));
        audio->load(set);
    }
    // Takes the tracks' voices off the busy count, so a test reads the same figure whether or not
    // it started the music.
    size_t effectVoices() const { return audio->voices().busyCount() - tracksHeld(); }
    size_t tracksHeld() const {
        size_t n = 0;
        for (const auto& t : kTracks)
            n += audio->voices().holding(t).size();
        return n;
    }
    std::unique_ptr<OpenAlAudio> audio;
};

TEST_F(Engine, TracksStartTogetherAtGainZeroAndOutliveAFloodOfEffects) {
    audio->startTracks(kTracks, 100);
    for (const auto& t : kTracks) {
        EXPECT_TRUE(audio->playing(t)) << t;
        EXPECT_EQ(audio->trackGain(t), 0);
    }
    // Five requests fill the free voices and the other fifteen compete at priority 10. The tracks,
    // started at 100, must not be the ones that give way.
    for (int i = 0; i < 20; ++i)
        audio->play(i % 2 ? "snd_jump" : "snd_pickup", 10, 1, 1);
    EXPECT_EQ(effectVoices(), 5u) << "eight voices less the three tracks";
    for (const auto& t : kTracks)
        EXPECT_TRUE(audio->playing(t)) << t;
}

TEST_F(Engine, AFullPoolGivesTheOldestEqualVoiceToTheNewcomer) {
    for (int i = 0; i < 8; ++i)
        audio->play("snd_jump", 10, 1, 1);
    audio->play("snd_pickup", 10, 1, 1);
    // The eight jumps share priority 10 and the first of them took voice 0, so that is the oldest
    // and the one handed over.
    EXPECT_EQ(audio->voices().holding("snd_pickup"), std::vector<size_t>{0});
    audio->play("snd_pickup", 5, 1, 1);
    EXPECT_EQ(audio->voices().holding("snd_pickup").size(), 1u) << "below every voice: dropped";
    EXPECT_TRUE(audio->playing("snd_pickup"));
}

TEST_F(Engine, StopSilencesEveryInstance) {
    audio->startTracks(kTracks, 100);
    for (int i = 0; i < 3; ++i)
        audio->play("snd_jump", 10, 0.5, 1.2);
    audio->play("snd_pickup", 10, 0.5, 1);
    // Without this check, the expectation after stop would also pass for a jump that never
    // started.
    ASSERT_TRUE(audio->playing("snd_jump"));
    audio->stop("snd_jump");
    EXPECT_FALSE(audio->playing("snd_jump"));
    EXPECT_TRUE(audio->voices().holding("snd_jump").empty());
    EXPECT_TRUE(audio->playing("snd_pickup"));
    EXPECT_TRUE(audio->playing("snd_music_2"));
}

TEST_F(Engine, AFinishedEffectGivesItsVoiceBack) {
    audio->play("snd_blip", 10, 1, 1);
    EXPECT_EQ(effectVoices(), 1u);
    // The null device mixes in real time: 10 ms of sound ends soon, but a busy
    // machine may keep the mixer waiting, so allow it a long while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Ends as soon as no effect holds a voice, or at the deadline, so a voice that is never freed
    // fails the checks below instead of hanging the run.
    while (effectVoices() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio->update();
    }
    EXPECT_EQ(effectVoices(), 0u);
    EXPECT_FALSE(audio->playing("snd_blip"));
}

TEST_F(Engine, OddRequestsAreHarmless) {
    audio->play("snd_nothing", 10, 1, 1);
    audio->play("snd_jump", 10, -0.5, 0);
    audio->play("snd_jump", 10, 3, -2);
    audio->setTrackGain("snd_music_1", -1);
    audio->stop("snd_nothing");
    // OpenAL keeps an error until it is read, so one look here covers the five calls above.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_FALSE(audio->playing("snd_nothing"));
    EXPECT_EQ(effectVoices(), 2u);
    EXPECT_EQ(audio->trackGain("snd_music_1"), -1) << "kept as asked, heard as 0";
}

TEST_F(Engine, LogsWhatSilentAudioLogs) {
    SilentAudio silent;
    for (Audio* a : {static_cast<Audio*>(audio.get()), static_cast<Audio*>(&silent)}) {
        // Two different frame numbers, 3 and 7, show that each entry carries the frame current at
        // its own call.
        a->setFrame(3);
        a->startTracks(kTracks, 100);
        a->setFrame(7);
        a->playOn(Emitter{1.1, 0.2}, "snd_jump", 10);
        a->play("snd_nothing", 1, 1, 1);
        a->stop("snd_jump");
    }
    // Must hold before the loop, which indexes both logs by the silent one's length.
    ASSERT_EQ(audio->log().size(), silent.log().size());
    for (size_t i = 0; i < silent.log().size(); ++i) {
        const SoundEvent &x = audio->log()[i], &y = silent.log()[i];
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.frame, y.frame);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.gain, y.gain);
        EXPECT_EQ(x.pitch, y.pitch);
        EXPECT_EQ(x.priority, y.priority);
    }
}

} // namespace
} // namespace md
