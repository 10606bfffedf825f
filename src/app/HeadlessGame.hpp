#pragma once

#include "app/Game.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/net/Http.hpp"
#include "platform/window/Window.hpp"

#include <memory>

namespace md {

// The game on headless services: no window, no sound device, no network.
// Sprites come from the asset folder; the seed drives both random streams.
class HeadlessGame {
public:
    explicit HeadlessGame(uint64_t seed);

    void frame() { game_->frame(); }
    World& world() { return game_->world(); }
    Input& input() { return input_; }
    SilentAudio& audio() { return audio_; }

private:
    SpriteBank sprites_;
    Fonts fonts_;
    Canvas canvas_{sprites_, fonts_};
    SilentAudio audio_;
    Input input_;
    HeadlessWindow window_;
    OfflineHttp http_;
    Random random_;
    std::unique_ptr<Game> game_;
};

} // namespace md
