#pragma once

#include "app/Game.hpp"
#include "platform/net/OpenHttp.hpp"
#include "platform/runtime/HeadlessServices.hpp"

#include <memory>

namespace md {

// The game on headless services: no window, no sound device. The network is
// real, but each frame waits for the answers in flight, so a replay against a
// server plays the same every time.
// Sprites come from the asset folder; the seed drives both random streams.
// A game played only for its outcome keeps no pictures.
enum class Pictures { Kept, Skipped };

class HeadlessGame {
public:
    explicit HeadlessGame(uint64_t seed, Pictures p = Pictures::Kept);

    void frame() { game_->frame(); }
    World& world() { return game_->world(); }
    Input& input() { return sv_.input; }
    SilentAudio& audio() { return sv_.audio; }
    const SpriteBank& sprites() const { return sprites_; }
    Fonts& fonts() { return fonts_; }

private:
    SpriteBank sprites_;
    Fonts fonts_;
    HeadlessServices sv_{sprites_, fonts_};
    std::unique_ptr<Http> http_ = openHttp(true);
    std::unique_ptr<Game> game_;
};

} // namespace md
