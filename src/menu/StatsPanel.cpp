#include "menu/StatsPanel.hpp"

#include "menu/MenuPanels.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {

void lightStatsButton(RoomMenu& m, bool hovered) {
    if (eq(m.showStatsMenu, 1) || hovered) {
        // With another panel open a hovered button keeps its look.
        if (eq(m.showConfig, 0) && eq(m.showHelpMenu, 0))
            m.imageButtonStats = 1;
        return;
    }
    m.imageButtonStats = 0;
}

} // namespace

void drawStatsCorner(RoomMenu& m, Canvas& c) {
    const World& w = m.world();
    const double s = m.scaleButtonsMenu;
    c.sprite({.sprite = "spr_statsButton",
              .frame = m.imageButtonStats,
              .x = m.xStatsButt,
              .y = m.yStatsButt,
              .xscale = s,
              .yscale = s,
              .alpha = m.alphaButtons});
    const double px = w.pointerRoomX(), py = w.pointerRoomY();
    Panel panel = statsPanel(m);
    m.mouseOnStatsMenu = panel.rect.contains(px, py) ? 1 : 0;
    pressPanel(m, panel, configPanel(m), helpPanel(m));
    lightStatsButton(m, !eq(G.OS, 1) && panel.button.contains(px, py));
    fadePanel(panel);
    c.sprite({.sprite = "spr_statsMenu",
              .frame = m.subImageMenu,
              .x = m.xStatsMenu,
              .y = m.yStatsMenu,
              .xscale = m.scaleMenuStats,
              .yscale = m.scaleMenuStats,
              .alpha = m.alphaMenuStatsMenu});
}

} // namespace md
