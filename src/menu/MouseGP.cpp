/*
 * Keeps one position, (x, y), that either the system pointer or the pad's sticks lead. A stick
 * push therefore starts from where the mouse last stood, and warping the pointer makes the rest of
 * the menu see the new place.
 */
#include "menu/MouseGP.hpp"

#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"

#include <cmath>

namespace md {

void MouseGP::create() {
    Input& in = world().services.input;
    x = in.pointerX();
    y = in.pointerY();
    const int pad = static_cast<int>(G.gpNum);
    if (in.padConnected(pad))
        in.setPadDeadzone(pad, deadzone);
}

void MouseGP::step() {
    Input& in = world().services.input;
    const int pad = static_cast<int>(G.gpNum);
    const double rx = in.padAxis(pad, PadAxis::RightX), ry = in.padAxis(pad, PadAxis::RightY);
    const double lx = in.padAxis(pad, PadAxis::LeftX), ly = in.padAxis(pad, PadAxis::LeftY);
    bool moved = false;
    for (double v : {rx, ry, lx, ly})
        moved = moved || gt(std::fabs(v), deadzone);
    // The test is strict and per axis: a lone 0.11 counts as rest, but one axis beyond it lets all
    // four add up. Both sticks fully right give 15 + 15 = 30 pixels a frame.
    if (!moved) {
        // The mouse leads while the sticks rest.
        x = in.pointerX();
        y = in.pointerY();
        return;
    }
    x += mouse_speed * rx;
    y += mouse_speed * ry;
    x += mouse_speed * lx;
    y += mouse_speed * ly;
    // Not held to the window: the system keeps the pointer where it can go.
    in.warpPointer(x, y);
    if (RoomMenu* menu = world().find<RoomMenu>())
        menu->pointer.showMouseMoved = 1;
}

namespace {

constexpr auto kFields = fieldTable<MouseGP>({
    field<&MouseGP::deadzone>("deadzone"),
    field<&MouseGP::mouse_speed>("mouse_speed"),
});

} // namespace

void MouseGP::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
