#include "menu/HelpPanel.hpp"

#include "menu/MenuPanels.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {

// Each moves by its step and lands on its bound as soon as the step would reach it.
void slideHelpButton(RoomMenu& m, bool hovered) {
    const double frameVel = m.velHelpButtonSprite, posVel = m.movHelpButtonSpeed;
    if (eq(m.showHelpMenu, 1) || hovered) {
        // With another panel open a hovered button stays as it is.
        if (!eq(m.showConfig, 0) || !eq(m.showStatsMenu, 0))
            return;
        const double last = m.world().sv.sprites.get("spr_HelpButton").frames - 1;
        m.imageButtonHelp =
            lt(m.imageButtonHelp, last - frameVel) ? m.imageButtonHelp + frameVel : last;
        m.positionMoved = gt(m.positionMoved, posVel) ? m.positionMoved - posVel : 0;
        return;
    }
    m.imageButtonHelp = gt(m.imageButtonHelp, frameVel) ? m.imageButtonHelp - frameVel : 0;
    const double rest = m.posToMovHlpButt;
    m.positionMoved = lt(m.positionMoved, rest - posVel) ? m.positionMoved + posVel : rest;
}

} // namespace

void drawHelpCorner(RoomMenu& m, Canvas& c) {
    const World& w = m.world();
    const double s = m.scaleButtonsMenu;
    c.sprite({.sprite = "spr_HelpButton",
              .frame = m.imageButtonHelp,
              .x = m.xHelpButt - m.positionMoved,
              .y = m.yHelpButt,
              .xscale = s,
              .yscale = s,
              .alpha = m.alphaButtons});
    Panel panel = helpPanel(m);
    pressPanel(m, panel, configPanel(m), statsPanel(m));
    slideHelpButton(m, !eq(G.OS, 1) && panel.button.contains(w.pointerRoomX(), w.pointerRoomY()));
    fadePanel(panel);
    c.sprite({.sprite = "spr_HelpMenu",
              .frame = m.subImageMenu,
              .x = m.xHelpMenu,
              .y = m.yHelpMenu,
              .xscale = m.scaleMenuHelp,
              .yscale = m.scaleMenuHelp,
              .alpha = m.alphaMenuHelpMenu});
}

} // namespace md
