// A device that goes away mid-game, on the null device (CTest sets
// ALSOFT_DRIVERS=null): the game plays on silently, says so once, and gets
// its music back in step when a device can be opened again. The unplugging
// goes through the engine's device hooks, as no real device can be pulled here.
#include "AudioTestSounds.hpp"
#include "TestSupport.hpp"
#include "platform/audio/OpenAlAudio.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

const std::vector<std::string> kTracks{"m1", "m2", "m3"};

class DeviceLoss : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDeviceHooks hooks;
        hooks.open = [this]() -> ALCdevice* { return plugged ? alcOpenDevice(nullptr) : nullptr; };
        hooks.connected = [this](ALCdevice*) { return plugged; };
        hooks.retry = std::chrono::milliseconds(0);
        audio = OpenAlAudio::open(8, hooks);
        if (!audio)
            GTEST_SKIP() << "no OpenAL device, not even the null one";
        for (const auto& t : kTracks) {
            ASSERT_TRUE(
                writeSound(dir.file(t + ".wav"), test::tone(2, 220, 0.3, 2), SoundFormat::Wav16));
            audio->addStream(t, dir.file(t + ".wav"));
        }
        SoundSet set;
        set.emplace("snd_jump", test::tone(2, 440));
        audio->load(set);
    }
    void TearDown() override { audio.reset(); }
    const std::vector<std::string>& warnings() const { return caught.said(); }
    // The tracks are in step when their sources stand on the same sample. The
    // mixer may move on between two reads, so a few tries are allowed; tracks
    // out of step would never agree.
    bool inStep() const {
        for (int attempt = 0; attempt < 50; ++attempt) {
            ALint first = -1, same = 0;
            for (const auto& t : kTracks) {
                ALint at = -1;
                alGetSourcei(audio->trackSource(t), AL_SAMPLE_OFFSET, &at);
                if (first < 0)
                    first = at;
                same += at == first;
            }
            if (same == ALint(kTracks.size()))
                return true;
        }
        return false;
    }
    double gainOf(const std::string& track) const {
        ALfloat g = -1;
        alGetSourcef(audio->trackSource(track), AL_GAIN, &g);
        return g;
    }

    test::CaughtWarnings caught;
    test::TempDir dir;
    bool plugged = true;
    std::unique_ptr<OpenAlAudio> audio;
};

TEST_F(DeviceLoss, TheGamePlaysOnSilentlyAndGetsItsMusicBackInStep) {
    audio->startTracks(kTracks, 100);
    audio->setTrackGain("m1", 0.12);
    audio->play("snd_jump", 10, 1, 1);
    ASSERT_TRUE(audio->playing("m1"));
    ASSERT_TRUE(audio->playing("snd_jump"));
    EXPECT_TRUE(inStep());

    plugged = false;
    audio->update();
    EXPECT_TRUE(audio->deviceLost());
    ASSERT_EQ(warnings().size(), 1u) << "one warning for the loss";
    EXPECT_NE(warnings()[0].find("lost"), std::string::npos) << warnings()[0];
    for (int frame = 0; frame < 5; ++frame) {
        audio->update(); // tries to reopen and fails
        audio->play("snd_jump", 10, 1, 1);
        audio->setTrackGain("m2", 0.05 * frame);
    }
    EXPECT_TRUE(audio->deviceLost());
    EXPECT_EQ(warnings().size(), 1u) << "a failed reopen is not a new loss";
    EXPECT_FALSE(audio->playing("m1"));
    EXPECT_FALSE(audio->playing("snd_jump"));
    EXPECT_EQ(audio->log().back().name, "snd_jump") << "plays are still recorded";
    EXPECT_DOUBLE_EQ(audio->trackGain("m2"), 0.2);

    audio->setMuted(true); // the window lost its focus meanwhile
    plugged = true;
    audio->update();
    ASSERT_FALSE(audio->deviceLost());
    ALfloat listener = -1;
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_EQ(listener, 0.0f) << "a muted game stays muted on the new device";
    ASSERT_NE(audio->stream(), nullptr);
    for (const auto& t : kTracks)
        EXPECT_TRUE(audio->playing(t)) << t << " restarted";
    EXPECT_TRUE(inStep());
    EXPECT_NEAR(gainOf("m1"), 0.12, 1e-6) << "the gains set meanwhile are heard";
    EXPECT_NEAR(gainOf("m2"), 0.2, 1e-6);
    EXPECT_NEAR(gainOf("m3"), 0, 1e-6);
    audio->play("snd_jump", 10, 1, 1);
    EXPECT_TRUE(audio->playing("snd_jump")) << "effects play again";
}

} // namespace
} // namespace md
