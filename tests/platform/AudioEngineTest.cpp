// Both engines on devices that play nowhere (OpenAL's null device, SDL's dummy
// driver: tests/TestEnvironment.cpp): voices are taken, stolen, stopped and
// freed as the pool says, the same way by each.
#include "AudioTestSounds.hpp"
#include "platform/audio/OpenAlAudio.hpp"
#include "platform/audio/SdlAudio.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace md {
namespace {

using test::tone;

const std::vector<std::string> kTracks{"snd_music_1", "snd_music_2", "snd_music_3"};

// Runs each typed test below once per engine, on a new instance each time. The base class depends
// on the type parameter, so the tests must reach its members through this->.
template <class E> class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        // The voice counts expected below rest on this eight: three tracks leave five voices for
        // effects.
        audio = E::open(8);
        if (!audio)
            GTEST_SKIP() << "no device, not even one that plays nowhere";
        SoundSet set;
        // The tracks are loaded as plain sounds here, so these tests need no music files.
        for (const auto& t : kTracks)
            set.emplace(t, tone(1, 220, 0.3, 2));
        // Two seconds outlast the checks that follow a play, so an effect is not gone merely
        // because it ended. The 10 ms blip is there for the opposite case.
        set.emplace("snd_jump", tone(2, 440));
        set.emplace("snd_pickup", tone(2, 880));
        set.emplace("snd_blip", tone(0.01, 880));
        audio->load(set);
    }
    size_t effectVoices() const { return audio->voices().busyCount() - tracksHeld(); }
    size_t tracksHeld() const {
        size_t n = 0;
        for (const auto& t : kTracks)
            n += audio->voices().holding(t).size();
        return n;
    }
    std::unique_ptr<E> audio;
};

using Engines = ::testing::Types<OpenAlAudio, SdlAudio>;
TYPED_TEST_SUITE(Engine, Engines);

TYPED_TEST(Engine, TracksStartTogetherAtGainZeroAndOutliveAFloodOfEffects) {
    this->audio->startTracks(kTracks, 100);
    for (const auto& t : kTracks) {
        EXPECT_TRUE(this->audio->playing(t)) << t;
        EXPECT_EQ(this->audio->trackGain(t), 0);
    }
    // Twenty plays at priority 10 compete for five voices. The tracks hold theirs at 100, so the
    // effects can take voices from one another but not from the music.
    for (int i = 0; i < 20; ++i)
        this->audio->play(i % 2 ? "snd_jump" : "snd_pickup", 10, 1, 1);
    EXPECT_EQ(this->effectVoices(), 5u) << "eight voices less the three tracks";
    for (const auto& t : kTracks)
        EXPECT_TRUE(this->audio->playing(t)) << t;
}

TYPED_TEST(Engine, AFullPoolGivesTheOldestEqualVoiceToTheNewcomer) {
    // Fills voices 0 to 7 at one priority. Voice 0 is then the oldest, which is why the pickup
    // must land exactly there.
    for (int i = 0; i < 8; ++i)
        this->audio->play("snd_jump", 10, 1, 1);
    this->audio->play("snd_pickup", 10, 1, 1);
    EXPECT_EQ(this->audio->voices().holding("snd_pickup"), std::vector<size_t>{0});
    // Priority 5 is below the 10 that all eight voices now hold, so nothing may be taken and the
    // earlier pickup stays the one instance.
    this->audio->play("snd_pickup", 5, 1, 1);
    EXPECT_EQ(this->audio->voices().holding("snd_pickup").size(), 1u)
        << "below every voice: dropped";
    EXPECT_TRUE(this->audio->playing("snd_pickup"));
}

TYPED_TEST(Engine, StopSilencesEveryInstance) {
    this->audio->startTracks(kTracks, 100);
    // Three tracks, three jumps and one pickup make seven of eight voices. Nothing is stolen, so a
    // sound missing afterwards was silenced by stop().
    for (int i = 0; i < 3; ++i)
        this->audio->play("snd_jump", 10, 0.5, 1.2);
    this->audio->play("snd_pickup", 10, 0.5, 1);
    ASSERT_TRUE(this->audio->playing("snd_jump"));
    this->audio->stop("snd_jump");
    EXPECT_FALSE(this->audio->playing("snd_jump"));
    EXPECT_TRUE(this->audio->voices().holding("snd_jump").empty());
    EXPECT_TRUE(this->audio->playing("snd_pickup"));
    EXPECT_TRUE(this->audio->playing("snd_music_2"));
}

TYPED_TEST(Engine, AFinishedEffectGivesItsVoiceBack) {
    this->audio->play("snd_blip", 10, 1, 1);
    EXPECT_EQ(this->effectVoices(), 1u);
    // The null device mixes in real time: 10 ms of sound ends soon, but a busy
    // machine may keep the mixer waiting, so allow it a long while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (this->effectVoices() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        this->audio->update();
    }
    EXPECT_EQ(this->effectVoices(), 0u);
    EXPECT_FALSE(this->audio->playing("snd_blip"));
}

TYPED_TEST(Engine, OddRequestsAreHarmless) {
    // An unknown name takes no voice, while a gain or pitch out of range still plays. That is why
    // two voices are busy at the end, not three or none.
    this->audio->play("snd_nothing", 10, 1, 1);
    this->audio->play("snd_jump", 10, -0.5, 0);
    this->audio->play("snd_jump", 10, 3, -2);
    this->audio->setTrackGain("snd_music_1", -1);
    this->audio->stop("snd_nothing");
    EXPECT_FALSE(this->audio->playing("snd_nothing"));
    EXPECT_EQ(this->effectVoices(), 2u);
    EXPECT_EQ(this->audio->trackGain("snd_music_1"), -1) << "kept as asked, heard as 0";
}

TEST(OpenAlEngine, OddRequestsLeaveNoOpenAlError) {
    auto audio = OpenAlAudio::open(8);
    if (!audio)
        GTEST_SKIP() << "no OpenAL device, not even the null one";
    SoundSet set;
    set.emplace("snd_jump", tone(2, 440));
    audio->load(set);
    audio->play("snd_jump", 10, -0.5, 0);
    audio->play("snd_jump", 10, 3, -2);
    audio->setTrackGain("snd_music_1", -1);
    audio->stop("snd_nothing");
    // Asked while the engine is still open, because alGetError needs a current context. OpenAL
    // keeps an error until it is read, so one look at the end can answer for several calls.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TYPED_TEST(Engine, LogsWhatSilentAudioLogs) {
    SilentAudio silent;
    // SilentAudio is the yardstick: both get the same calls, including a play of a sound that was
    // not loaded, and must record the same events.
    for (Audio* a : {static_cast<Audio*>(this->audio.get()), static_cast<Audio*>(&silent)}) {
        a->setFrame(3);
        a->startTracks(kTracks, 100);
        a->setFrame(7);
        a->playOn(Emitter{1.1, 0.2}, "snd_jump", 10);
        a->play("snd_nothing", 1, 1, 1);
        a->stop("snd_jump");
    }
    // Must hold before the loop, which indexes both logs by the length of the silent one.
    ASSERT_EQ(this->audio->log().size(), silent.log().size());
    for (size_t i = 0; i < silent.log().size(); ++i) {
        const SoundEvent &x = this->audio->log()[i], &y = silent.log()[i];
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
