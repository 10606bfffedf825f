/*
 * Draws the exit button, turns a press on it into a quit request held in eEeEndGame, and counts
 * that request down until the game ends. The countdown moves one step per call, so it depends on
 * the button being drawn every frame.
 */
#include "menu/ExitButton.hpp"

#include "menu/MenuLayout.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"

namespace md {

void drawExitButton(RoomMenu& m, Canvas& c) {
    World& w = m.world();
    const bool over = exitButtonBox(m).contains(w.pointerRoomX(), w.pointerRoomY());
    const bool lit = over && !m.anyPanelOpen() && !eq(G.OS, 1) && eq(m.exit.eEeEndGame, 0);
    const double s = m.buttons.scaleButtonsMenu;
    SpriteDraw button{.sprite = "spr_exit",
                      .frame = lit ? 1.0 : 0.0,
                      .x = m.exit.xPosExitButt,
                      .y = m.exit.yPosExitButt,
                      .xscale = s,
                      .yscale = s,
                      .alpha = m.buttons.alphaButtons};
    c.sprite(button);
    // Full opacity only: no panel open or fading back, no run on its way.
    if (eq(m.mClickPressd, 1) && over && eq(m.buttons.alphaButtons, 1)) {
        m.playSound("snd_menuClose", 1);
        m.exit.eEeEndGame = 1;
    }
    if (!eq(m.exit.eEeEndGame, 1))
        return;
    button.frame = 1;
    // Drawn again over the first picture, so the button stays lit through the countdown wherever
    // the pointer is.
    c.sprite(button);
    // A finTimeEeE of 0.5 would take about 30 calls.
    m.exit.timeEeE += 1.0 / 60;
    if (ge(m.exit.timeEeE, m.exit.finTimeEeE))
        w.endGame();
}

} // namespace md
