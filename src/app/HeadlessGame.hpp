#pragma once

#include "app/Game.hpp"
#include "platform/runtime/HeadlessServices.hpp"

#include <memory>

namespace md {

// The game on headless services: no window, no sound device, no network.
// Sprites come from the asset folder; the seed drives both random streams.
class HeadlessGame {
public:
    explicit HeadlessGame(uint64_t seed);

    void frame() { game_->frame(); }
    World& world() { return game_->world(); }
    Input& input() { return sv_.input; }
    SilentAudio& audio() { return sv_.audio; }
    const SpriteBank& sprites() const { return sprites_; }

private:
    SpriteBank sprites_;
    Fonts fonts_;
    HeadlessServices sv_{sprites_, fonts_};
    std::unique_ptr<Game> game_;
};

} // namespace md
