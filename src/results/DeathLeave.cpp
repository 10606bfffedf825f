#include "platform/Compare.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/World.hpp"
#include "results/Death.hpp"
#include "run/RunSound.hpp"
#include "shell/Globals.hpp"
#include "shell/Rooms.hpp"

namespace md {

void Death::waitAndLeave() {
    if (eq(timeToQuitScreen, 0)) {
        timeToQuitScreenCalc += 1.0 / 60;
        if (ge(timeToQuitScreenCalc, timingDeathScreen))
            timeToQuitScreen = 1;
    }
    if (!eq(timeToQuitScreen, 1))
        return;
    // An input only counts after a frame without any, so a key held through
    // the death (the jump key, say) never skips the results.
    if (!leaveInput(world().services.input)) {
        unpressedButtons = 0;
        return;
    }
    if (!eq(unpressedButtons, 0))
        return;
    playRunEffect(world(), "snd_continue", 0.7, 1.3, 1, true);
    world().gotoRoom(rm_menu);
}

bool Death::leaveInput(const Input& in) const {
    for (Key k : {Key::Escape, Key::Space, Key::Backspace, Key::Return, Key::Up, Key::Down, Key::W,
                  Key::S, Key::E})
        if (in.pressed(k))
            return true;
    const int pad = static_cast<int>(G.gpNum);
    for (PadButton b : {PadButton::B, PadButton::Start, PadButton::Back})
        if (in.padPressed(pad, b))
            return true;
    return in.mousePressed() || truthy(G.control_click_keep);
}

} // namespace md
