#include "shell/GameSounds.hpp"

#include "platform/audio/SoundData.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace md {
namespace {

// The list the start checks the folder against is the folder the game ships.
TEST(GameSounds, TheListIsTheShippedFolder) {
    std::vector<std::string> shipped;
    for (const SoundFile& f : listSoundFolder(std::string(MOONDASH_SOURCE_DIR) + "/assets/sounds"))
        shipped.push_back(f.name);
    std::vector<std::string> listed = kGameSounds;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, shipped);
}

} // namespace
} // namespace md
