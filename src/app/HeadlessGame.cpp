#include "app/HeadlessGame.hpp"

#include "shell/GameFonts.hpp"

namespace md {

HeadlessGame::HeadlessGame(uint64_t seed) : random_(seed) {
    loadAllManifests(sprites_, assetDir());
    defineGameFonts(fonts_);
    game_ = std::make_unique<Game>(
        Services{canvas_, audio_, input_, window_, http_, sprites_, random_});
}

} // namespace md
