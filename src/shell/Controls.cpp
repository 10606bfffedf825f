/*
 * Gathers keys, pad and touch into two held flags in G, one for up and one for down, refreshed
 * every frame. The pad is chosen when the entity is created and its slot is kept in G.gpNum, which
 * outlives this entity. The helpers each answer for one kind of input, and a single one of them is
 * enough to raise a flag.
 */
#include "shell/Controls.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"
#include "shell/KeyBindings.hpp"

namespace md {

namespace {

template <class Keys> bool anyHeld(const Input& in, const Keys& keys) {
    for (Key k : keys)
        if (in.held(k))
            return true;
    return false;
}

bool anyHeld(const Input& in, int pad, std::initializer_list<PadButton> buttons) {
    for (PadButton b : buttons)
        if (in.padHeld(pad, b))
            return true;
    return false;
}

// Either stick's vertical axis beyond the threshold on the side asked for (-1 up, 1 down).
bool stickPushed(const Input& in, int pad, int side) {
    for (PadAxis a : {PadAxis::LeftY, PadAxis::RightY}) {
        const double v = in.padAxis(pad, a);
        // Strict on both sides: -0.11 is not yet up, -0.12 is.
        if (side < 0 ? lt(v, -Controls::kStickThreshold) : gt(v, Controls::kStickThreshold))
            return true;
    }
    return false;
}

} // namespace

void Controls::create() {
    depth = depth::kOverlay;
    G.control_up = G.control_down = G.control_left = G.control_right = 0;
    G.control_click = G.control_click_keep = G.control_click_keep_up = 0;
    G.control_leftSide_keep = 0;
    selectPad();
}

// Called from create alone, so with no pad connected at that moment G.gpNum stays -1 until another
// Controls is made.
void Controls::selectPad() {
    const Input& in = world().services.input;
    // Once chosen, a pad stays chosen until the game exits, even unplugged.
    if (!in.padSupported() || !eq(G.gpNum, -1))
        return;
    // Searches from the highest slot down: with pads in slots 0 and 2, slot 2 is taken.
    for (int slot = in.padSlots() - 1; slot >= 0; --slot)
        if (in.padConnected(slot)) {
            G.gpNum = slot;
            return;
        }
}

void Controls::step() {
    const Input& in = world().services.input;
    const int pad = static_cast<int>(G.gpNum);
    // The two flags are worked out separately, so both are 1 when up and down are held together.
    G.control_click_keep = upHeld(in, pad) ? 1 : 0;
    G.control_leftSide_keep = downHeld(in, pad) ? 1 : 0;
    G.control_click_keep_up = 0;
}

bool Controls::upHeld(const Input& in, int pad) const {
    return anyHeld(in, kFixedUpKeys) || anyHeld(in, runKeys().up) || touchSide(in) > 0 ||
           anyHeld(in, pad, {PadButton::A, PadButton::DpadUp}) || stickPushed(in, pad, -1);
}

bool Controls::downHeld(const Input& in, int pad) const {
    return anyHeld(in, kFixedDownKeys) || anyHeld(in, runKeys().down) || touchSide(in) < 0 ||
           anyHeld(in, pad, {PadButton::B, PadButton::X, PadButton::DpadDown}) ||
           stickPushed(in, pad, 1);
}

int Controls::touchSide(const Input& in) const {
    // Only touch builds steer by the pointer; a desktop mouse never drives the runner.
    if (!eq(G.OS, 1) || !in.mouseHeld())
        return 0;
    const View& v = world().view();
    // The pointer is in room coordinates, so the view's left edge comes off first. With the view
    // at 100 and 400 wide, a pointer at 350 is 250 across, past the middle at 200, and means up.
    const double across = world().pointerRoomX() - v.left;
    if (gt(across, v.width / 2))
        return 1;
    if (lt(across, v.width / 2))
        return -1;
    return 0;
}

void Controls::draw(Canvas& c) {
    // The pointer's pixel is drawn only while debug info is shown.
    if (!eq(G.showDebugInfo, 1))
        return;
    c.sprite({.sprite = "spr_pixel",
              .frame = 0,
              .x = world().pointerRoomX() + 0.5,
              .y = world().pointerRoomY() + 0.5});
}

} // namespace md
