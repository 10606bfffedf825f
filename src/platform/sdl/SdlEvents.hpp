#pragma once

#include "platform/input/Input.hpp"
#include "platform/sdl/SdlPads.hpp"

#include <SDL.h>
#include <optional>
#include <set>

namespace md {

// The key the game knows at this position (by SDL's scancode name); Key::Unknown
// for the rest.
Key keyFromSdl(SDL_Scancode k);
// Alt+Enter (either Enter) or F11: the window switches between full screen and not.
bool isFullscreenToggle(const SDL_Keysym& k);

// Turns SDL's events into input: keys by position (repeats ignored; the
// fullscreen keys are the window's), the left mouse button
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
    void toggleFullscreen();

    SDL_Window* w_;
    SdlPads pads_;
    std::optional<SDL_FingerID> finger_; // the one that acts as the mouse
    std::set<SDL_Scancode> swallowed_;   // window keys down: their release is ours too
};

} // namespace md
