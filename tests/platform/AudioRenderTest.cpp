// The scripted run rendered by both engines on devices that write their mix
// to a file in real time, SDL's disk driver and OpenAL Soft's wave writer,
// and compared sample by sample: our mixer must sound as OpenAL does. Each
// render runs in a fresh copy of the test program, because both libraries
// read their driver settings once.
#include "AudioScript.hpp"
#include "TestSupport.hpp"
#include "platform/audio/OpenAlAudio.hpp"
#include "platform/audio/OpenAudio.hpp"
#include "platform/audio/SdlAudio.hpp"

#include <AL/alext.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace md {
namespace {

constexpr const char* kFolderVar = "MOONDASH_RENDER_TEST_DIR";
constexpr const char* kNoClock = "no-device-clock";

int renderSdl(const std::string& folder) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder + "/sdl.raw").c_str(), 1);
    auto audio = SdlAudio::open(8);
    if (!audio)
        return 3;
    test::loadScriptSounds(*audio, test::writeScriptSounds(folder));
    const double rate = audio->rate();
    if (!test::playScript(*audio, [&] { return double(audio->mixed()) / rate; }))
        return 4;
    std::ofstream(folder + "/sdl.rate") << audio->rate();
    audio.reset(); // closing the device finishes the file
    return 0;
}

int renderOpenAl(const std::string& folder) {
    const std::string conf = folder + "/alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n"
                           "sample-type = float32\noutput-limiter = false\ndither = false\n"
                           "period_size = 512\nresampler = linear\n[wave]\nfile = "
                        << folder << "/openal.wav\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    auto audio = OpenAlAudio::open(8);
    if (!audio)
        return 3;
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    if (!alcIsExtensionPresent(device, "ALC_SOFT_device_clock")) {
        std::ofstream(folder + "/" + kNoClock) << "";
        return 0;
    }
    auto clock =
        reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    test::loadScriptSounds(*audio, test::writeScriptSounds(folder));
    const auto mixed = [&] {
        ALCint64SOFT ns = 0;
        clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
        return double(ns) * 1e-9;
    };
    if (!test::playScript(*audio, mixed))
        return 4;
    audio.reset();
    return 0;
}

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
    EXPECT_EXIT(std::_Exit(renderSdl(folder)), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(std::_Exit(renderOpenAl(folder)), ::testing::ExitedWithCode(0), "");
    unsetenv(kFolderVar);
    if (std::filesystem::exists(folder + "/" + kNoClock))
        GTEST_SKIP() << "this OpenAL device has no mixing clock (ALC_SOFT_device_clock), so the "
                        "script's calls could not be placed in its mix";

    int rate = 0;
    std::ifstream(folder + "/sdl.rate") >> rate;
    ASSERT_EQ(rate, 44100) << "the disk driver takes the rate it is asked for";
    std::stringstream raw;
    raw << std::ifstream(folder + "/sdl.raw", std::ios::binary).rdbuf();
    const SoundData ours = test::rawStereo(raw.str(), rate);
    const auto theirs = decodeSound(folder + "/openal.wav");
    ASSERT_TRUE(theirs) << "the wave writer wrote nothing";
    ASSERT_EQ(theirs->channels, 2);
    ASSERT_GT(ours.frames(), size_t(2 * 44100));

    const size_t fadeIn = Mixer(rate, 1).rampFrames();
    for (const test::Stretch& s : test::compareScriptRenders(*theirs, ours, fadeIn)) {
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
