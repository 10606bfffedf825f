/*
 * Gives each opened controller a slot and forwards its state to the input under that slot number.
 * added() opens the device and records its instance id; removed(), button() and axis() look the
 * slot up by that id and ignore controllers that have none. The two arrays run in parallel, and a
 * null pointer marks a free slot.
 */
#include "platform/sdl/SdlPads.hpp"

#include <algorithm>

namespace md {

// SDL's standard controller lists buttons and axes in the input's own order.
static_assert(SDL_CONTROLLER_BUTTON_A == int(PadButton::A));
static_assert(SDL_CONTROLLER_BUTTON_START == int(PadButton::Start));
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == int(PadButton::DpadRight));
static_assert(SDL_CONTROLLER_AXIS_LEFTX == int(PadAxis::LeftX));
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == int(PadAxis::TriggerRight));

SdlPads::~SdlPads() {
    for (SDL_GameController* p : pads_)
        if (p)
            SDL_GameControllerClose(p);
}

double SdlPads::axisValue(int raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1 and is clamped.
    return std::clamp(raw / 32767.0, -1.0, 1.0);
}

int SdlPads::slotOf(SDL_JoystickID id) const {
    // The pointer test keeps an id of -1 from matching an empty slot.
    for (int s = 0; s < Input::kPadSlots; ++s)
        if (pads_[s] && ids_[s] == id)
            return s;
    return -1;
}

void SdlPads::added(int deviceIndex, Input& in) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    const auto free = std::find(pads_.begin(), pads_.end(), nullptr);
    // SDL may announce a controller twice (at start-up, and when a mapping
    // arrives); the second open only raised its count.
    if (slotOf(id) >= 0 || free == pads_.end()) {
        // Every successful open needs its own close, also when no slot is free.
        SDL_GameControllerClose(pad);
        return;
    }
    const int slot = static_cast<int>(free - pads_.begin());
    pads_[slot] = pad;
    ids_[slot] = id;
    in.padPlugged(slot, true);
    // Whatever is already held counts from now on: SDL reports changes only.
    for (int b = 0; b < int(PadButton::Count); ++b)
        in.padButton(slot, PadButton(b),
                     SDL_GameControllerGetButton(pad, SDL_GameControllerButton(b)) != 0);
    for (int a = 0; a < int(PadAxis::Count); ++a)
        in.padAxisValue(slot, PadAxis(a),
                        axisValue(SDL_GameControllerGetAxis(pad, SDL_GameControllerAxis(a))));
}

void SdlPads::removed(SDL_JoystickID id, Input& in) {
    const int slot = slotOf(id);
    if (slot < 0)
        return;
    SDL_GameControllerClose(pads_[slot]);
    // Clearing the pointer lets added() hand the slot out again.
    pads_[slot] = nullptr;
    ids_[slot] = -1;
    in.padPlugged(slot, false);
}

void SdlPads::button(SDL_JoystickID id, int sdlButton, bool down, Input& in) {
    const int slot = slotOf(id);
    // The cast relies on the matching order asserted above; buttons past the input's own list are
    // dropped.
    if (slot >= 0 && sdlButton >= 0 && sdlButton < int(PadButton::Count))
        in.padButton(slot, PadButton(sdlButton), down);
}

void SdlPads::axis(SDL_JoystickID id, int sdlAxis, int value, Input& in) {
    const int slot = slotOf(id);
    if (slot >= 0 && sdlAxis >= 0 && sdlAxis < int(PadAxis::Count))
        in.padAxisValue(slot, PadAxis(sdlAxis), axisValue(value));
}

} // namespace md
