/*
 * Seeds the random source and fills the sprites and fonts before creating the game that uses them.
 */
#include "app/HeadlessGame.hpp"

#include "shell/GameFonts.hpp"

namespace md {

HeadlessGame::HeadlessGame(uint64_t seed, Pictures p) {
    sv_.random.reseed(seed);
    sv_.canvas.keepCalls(p == Pictures::Kept);
    loadAllManifests(sprites_, assetDir());
    defineGameFonts(fonts_);
    const Services s = sv_.get();
    // Same services as s, except that the network is the client owned by this object.
    game_ = std::make_unique<Game>(
        Services{s.canvas, s.audio, s.input, s.window, *http_, s.sprites, s.random});
}

} // namespace md
