#include "app/HeadlessGame.hpp"

#include "shell/GameFonts.hpp"

namespace md {

HeadlessGame::HeadlessGame(uint64_t seed) {
    sv_.random.reseed(seed);
    loadAllManifests(sprites_, assetDir());
    defineGameFonts(fonts_);
    game_ = std::make_unique<Game>(sv_.get());
}

} // namespace md
