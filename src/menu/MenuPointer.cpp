/*
 * Decides when the menu's own pointer appears, and colours and draws it. Each call first watches
 * for a real move; once one is seen, showMouseMoved stays set here, and later calls hide the
 * system cursor, advance the colour and draw the sprite. Random hues come from the visual stream.
 */
#include "menu/MenuPointer.hpp"

#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/World.hpp"
#include "platform/window/Window.hpp"
#include "shell/Globals.hpp"

#include <cmath>

namespace md {

namespace {

constexpr double kTick = 1.0 / 60;
constexpr double kSettleFrames = 30;

void watchForMove(MenuPointer& p, double x, double y) {
    // While settling, the reference follows the pointer, so the distances below are 0. Afterwards
    // it stays fixed, and slow movement adds up until it passes vMD.
    if (lt(p.refFrames, kSettleFrames)) {
        p.xRefMouse = x;
        p.yRefMouse = y;
        p.refFrames += 1;
    }
    if (gt(std::fabs(x - p.xRefMouse), p.vMD) || gt(std::fabs(y - p.yRefMouse), p.vMD))
        p.showMouseMoved = 1;
}

void cycleColour(MenuPointer& p, World& w) {
    // Advances in both modes, so the oscillation does not stand still while random colours are in
    // use.
    p.colChangeMouse += p.generalVelMouseCol;
    if (eq(G.confDinColors, 1)) {
        p.colorMouse_1 = oscillatingHue(p.velColMouse, p.colChangeMouse, p.iniMouseColor);
    } else {
        p.countDownToRandomColor -= kTick;
        // A new hue is picked once the countdown reaches 0, then held until the next one.
        if (!gt(p.countDownToRandomColor, 0)) {
            p.colorMouse_1 = w.random().visual.real(5, 250);
            p.countDownToRandomColor = p.timeToRandomColor;
        }
    }
    p.colorMouse = hsv(p.colorMouse_1, 180, 220);
}

// The window, widened by the pointer sprite's size on every side.
bool nearWindow(const World& w, const Sprite& s) {
    // These are window coordinates, unlike the room coordinates used for drawing. For a window 640
    // wide and a sprite 16 wide, x must lie between -16 and 656.
    const double px = w.services.input.pointerX(), py = w.services.input.pointerY();
    return gt(px, -s.width) && lt(px, w.services.window.width() + s.width) && gt(py, -s.height) &&
           lt(py, w.services.window.height() + s.height);
}

} // namespace

void seedMenuPointer(RoomMenu& m) {
    // A look only: from the visual stream, so it never changes what a seed plays.
    m.pointer.iniMouseColor = m.world().random().visual.real(5, 250);
    m.pointer.colorMouse_1 = m.pointer.iniMouseColor;
}

void drawMenuPointer(RoomMenu& m, Canvas& c) {
    World& w = m.world();
    MenuPointer& p = m.pointer;
    if (eq(G.OS, 1))
        return;
    watchForMove(p, w.pointerRoomX(), w.pointerRoomY());
    if (!eq(p.showMouseMoved, 1))
        return;
    // From now on a pointer of the menu's, or the update prompt's, is shown.
    w.services.window.showCursor(false);
    cycleColour(p, w);
    const Sprite& s = w.services.sprites.get("spr_mouse");
    if (!nearWindow(w, s) || !eq(G.showUpdateMessage, 0))
        return;
    c.sprite({.sprite = "spr_mouse",
              .x = w.pointerRoomX(),
              .y = w.pointerRoomY(),
              .tint = p.colorMouse,
              .alpha = m.logo.alphaLogo});
}

} // namespace md
