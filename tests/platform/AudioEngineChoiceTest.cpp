// MOONDASH_AUDIO chooses the engine the game's sounds open on; both play the
// game's own folder, the music streamed from its files.
#include "AudioTestSounds.hpp"
#include "platform/audio/OpenAlAudio.hpp"
#include "platform/audio/OpenAudio.hpp"
#include "platform/audio/SdlAudio.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace md {
namespace {

const std::string kSounds = std::string(MOONDASH_SOURCE_DIR) + "/assets/sounds";

// Environment variables outlast a test, so the choice is cleared here; otherwise the next test in
// this process would open the engine named by the last case.
struct EngineChoice : ::testing::Test {
    void TearDown() override { unsetenv("MOONDASH_AUDIO"); }
};

TEST_F(EngineChoice, TheVariableNamesTheEngine) {
    // "openal" gets the OpenAL engine. An unknown name such as "fmod" still opens the SDL engine,
    // but with one warning that quotes the name.
    const struct {
        const char* value;
        bool sdl;
        size_t warnings;
    } cases[] = {{"sdl", true, 0}, {"openal", false, 0}, {"", true, 0}, {"fmod", true, 1}};
    for (const auto& c : cases) {
        setenv("MOONDASH_AUDIO", c.value, 1);
        // Made before openAudio, so that it catches what is said while opening, and anew for each
        // case, so that the count starts at zero.
        test::CaughtWarnings caught;
        auto audio = openAudio(kSounds);
        // Checked before the engine's type, so that a machine without a device fails with that
        // reason and not as a wrong choice.
        ASSERT_FALSE(dynamic_cast<SilentAudio*>(audio.get())) << c.value << ": no device";
        EXPECT_EQ(dynamic_cast<SdlAudio*>(audio.get()) != nullptr, c.sdl) << c.value;
        EXPECT_EQ(dynamic_cast<OpenAlAudio*>(audio.get()) != nullptr, !c.sdl) << c.value;
        ASSERT_EQ(caught.said().size(), c.warnings) << c.value;
        if (c.warnings) {
            EXPECT_NE(caught.said()[0].find(c.value), std::string::npos) << caught.said()[0];
        }
    }
}

TEST_F(EngineChoice, OurEnginePlaysTheGamesFolder) {
    setenv("MOONDASH_AUDIO", "sdl", 1);
    auto audio = openAudio(kSounds);
    auto* sdl = dynamic_cast<SdlAudio*>(audio.get());
    ASSERT_TRUE(sdl);
    audio->startTracks({"snd_music_1", "snd_music_2", "snd_music_3"}, 100);
    audio->play("snd_jump", 10, 1, 1);
    audio->update();
    EXPECT_TRUE(audio->playing("snd_music_3"));
    EXPECT_TRUE(audio->playing("snd_jump"));
    EXPECT_GT(sdl->musicAhead(), 0u) << "the music decoded from its files";
}

} // namespace
} // namespace md
