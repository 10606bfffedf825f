#pragma once

#include "platform/input/Input.hpp"

#include <SDL.h>
#include <array>

namespace md {

// Game controllers in the input's pad slots. A controller keeps the lowest free
// slot it found when plugged in; SDL names it by instance id from then on.
class SdlPads {
public:
    SdlPads() { ids_.fill(-1); }
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    void added(int deviceIndex, Input& in);
    void removed(SDL_JoystickID id, Input& in);
    void button(SDL_JoystickID id, int sdlButton, bool down, Input& in);
    void axis(SDL_JoystickID id, int sdlAxis, int value, Input& in);

    // -1 when the controller has no slot.
    int slotOf(SDL_JoystickID id) const;

    // SDL's -32768..32767 as -1..1.
    static double axisValue(int raw);

private:
    std::array<SDL_GameController*, Input::kPadSlots> pads_{};
    std::array<SDL_JoystickID, Input::kPadSlots> ids_{};
};

} // namespace md
