#pragma once

#include "platform/Random.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/net/Http.hpp"
#include "platform/runtime/World.hpp"
#include "platform/window/Window.hpp"

#include <cstdint>

namespace md {

// Every service without a window, a sound device or a network, each recording
// what it was asked. The sprites and fonts stay the caller's, so that many
// worlds can share one loaded set.
struct HeadlessServices {
    HeadlessServices(SpriteBank& s, Fonts& f, uint64_t seed = 1)
        : sprites(s), fonts(f), canvas(s, f), random(seed) {}
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    SpriteBank& sprites;
    Fonts& fonts;
    Canvas canvas;
    SilentAudio audio;
    Input input;
    HeadlessWindow window;
    OfflineHttp http;
    Random random;

    Services get() { return {canvas, audio, input, window, http, sprites, random}; }
};

} // namespace md
