// What the player is told of the sounds folder when the sound device opens.
#include "TestSupport.hpp"
#include "platform/audio/OpenAudio.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace md {
namespace {

namespace fs = std::filesystem;

// Fills a temporary folder with two real sounds and three broken ones, opens the audio on it and
// compares what was written to stderr with the warnings expected.
TEST(SoundFolder, AMissingOrDamagedSoundIsAWarningNamingIt) {
    test::TempDir dir;
    const std::string sounds = dir.file("sounds");
    fs::create_directories(sounds);
    const std::string real = std::string(MOONDASH_SOURCE_DIR) + "/assets/sounds/";
    fs::copy_file(real + "snd_jump.ogg", sounds + "/snd_jump.ogg");
    fs::copy_file(real + "snd_music_1.ogg", sounds + "/snd_music_1.ogg");
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before openAudio reads the folder.
    std::ofstream(sounds + "/snd_death.ogg", std::ios::binary) << "not a sound";
    std::ofstream(sounds + "/snd_pickup.wav", std::ios::binary); // empty
    std::ofstream(sounds + "/snd_music_2.ogg", std::ios::binary)
        << std::string(kStreamAbove + 1, 'x'); // big enough to be streamed

    ::testing::internal::CaptureStderr();
    // snd_stomp is asked for but has no file. snd_pickup and snd_music_2 have files but are not
    // asked for, so their warnings show that damage is reported beyond the list passed in.
    auto audio = openAudio(sounds, {"snd_jump", "snd_music_1", "snd_death", "snd_stomp"});
    const std::string said = ::testing::internal::GetCapturedStderr();
    // This comes after the capture has ended, so the skip message can carry what was said.
    if (dynamic_cast<SilentAudio*>(audio.get()))
        GTEST_SKIP() << "no sound device, not even the null one: " << said;

    const struct {
        std::string line;
    } warned[] = {
        {"warning: audio: missing sound snd_stomp (no " + sounds + "/snd_stomp.ogg)"},
        {"warning: audio: the sound " + sounds + "/snd_death.ogg is damaged; it stays silent"},
        {"warning: audio: the sound " + sounds + "/snd_pickup.wav is damaged"},
        {"warning: audio: the sound " + sounds + "/snd_music_2.ogg is damaged"},
    };
    // Each line is searched for as a substring, so order and any text after it are left open.
    for (const auto& w : warned)
        EXPECT_NE(said.find(w.line), std::string::npos) << w.line << "\n" << said;
    EXPECT_EQ(said.find("snd_jump"), std::string::npos) << said;
    EXPECT_EQ(said.find("snd_music_1"), std::string::npos) << said;
}

} // namespace
} // namespace md
