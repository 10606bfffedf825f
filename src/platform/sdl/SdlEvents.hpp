#pragma once

#include "platform/input/Input.hpp"
#include "platform/sdl/SdlPads.hpp"

#include <SDL.h>
#include <optional>

namespace md {

// The key the game knows by the SDL key's name; Key::Unknown for the rest.
Key keyFromSdl(SDL_Keycode k);

// Turns SDL's events into input: keys (repeats ignored), the left mouse button
// and pointer, the first finger as the left button, and game controllers.
class SdlEvents {
public:
    explicit SdlEvents(SDL_Window* w) : w_(w) {}

    // Carries out a pointer warp the game asked for, then feeds every pending
    // event to the input; false once the window was closed.
    bool pump(Input& in);
    // One event; false when it closes the game.
    bool handle(const SDL_Event& e, Input& in);

    const SdlPads& pads() const { return pads_; }

private:
    void finger(const SDL_TouchFingerEvent& f, Input& in);

    SDL_Window* w_;
    SdlPads pads_;
    std::optional<SDL_FingerID> finger_; // the one that acts as the mouse
};

} // namespace md
