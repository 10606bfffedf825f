// The scripted run rendered by both engines on devices that write their mix
// to a file in real time, SDL's disk driver and OpenAL Soft's wave writer,
// and compared sample by sample: our mixer must sound as OpenAL does. Each
// render runs in a fresh copy of the test program, because both libraries
// read their driver settings once.
#include "AudioScriptOpenAl.hpp"
#include "TestSupport.hpp"
#include "platform/audio/OpenAudio.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace md {
namespace {

constexpr const char* kFolderVar = "MOONDASH_RENDER_TEST_DIR";

// The folder of this run: the parent makes it, the children find it.
std::string renderFolder(std::optional<test::TempDir>& own) {
    if (const char* f = getenv(kFolderVar))
        return f;
    const std::string folder = own.emplace().path();
    setenv(kFolderVar, folder.c_str(), 1);
    return folder;
}

TEST(AudioRender, OurMixSoundsAsOpenAlsSampleBySample) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::optional<test::TempDir> own;
    const std::string folder = renderFolder(own);
    EXPECT_EXIT(std::_Exit(test::renderScriptSdl(folder)), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(std::_Exit(test::renderScriptOpenAl(folder)), ::testing::ExitedWithCode(0), "");
    unsetenv(kFolderVar);
    if (std::filesystem::exists(folder + "/" + test::kNoClock))
        GTEST_SKIP() << "this OpenAL device has no mixing clock (ALC_SOFT_device_clock), so the "
                        "script's calls could not be placed in its mix";

    const auto ours = test::readSdlRender(folder);
    ASSERT_TRUE(ours) << "the disk driver wrote nothing";
    ASSERT_EQ(ours->rate, 44100) << "the disk driver takes the rate it is asked for";
    const auto theirs = decodeSound(folder + "/openal.wav");
    ASSERT_TRUE(theirs) << "the wave writer wrote nothing";
    ASSERT_EQ(theirs->channels, 2);
    ASSERT_GT(ours->frames(), size_t(2 * 44100));

    for (const test::Stretch& s : test::compareScriptRenders(*theirs, *ours)) {
        std::printf("%-28s %6zu frames: worst %.5f, RMS of the difference %.4f of OpenAL's, "
                    "level %.4f, lag %ld\n",
                    s.what.c_str(), s.frames, s.worst, s.relRms, s.level, s.lag);
        EXPECT_GT(s.frames, size_t(2000)) << s.what << ": too little of it was heard";
        // Both mix the same linear interpolation in floats: only rounding differs.
        EXPECT_LT(s.relRms, 0.002) << s.what;
        EXPECT_LT(s.worst, 0.002) << s.what;
    }
}

int openWithoutDevice() {
    setenv("MOONDASH_AUDIO", "sdl", 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = openAudio(std::string(MOONDASH_SOURCE_DIR) + "/assets/sounds");
    if (!dynamic_cast<SilentAudio*>(audio.get()))
        return 4;
    audio->startTracks({"snd_music_1"}, 100);
    audio->play("snd_jump", 10, 1, 1);
    audio->update();
    return audio->log().size() == 2 && !audio->playing("snd_jump") ? 0 : 5;
}

TEST(AudioRender, NoSdlDeviceMeansSilentAudio) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(openWithoutDevice()), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace md
