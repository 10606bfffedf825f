#include "menu/SettingsPanel.hpp"

#include "menu/MenuPanels.hpp"
#include "menu/RoomMenu.hpp"
#include "menu/SettingsParts.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Config.hpp"
#include "shell/Fade.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {

void tiltConfigButton(RoomMenu& m, bool hovered) {
    if (eq(m.showConfig, 1) || hovered) {
        if (eq(m.showStatsMenu, 0) && eq(m.showHelpMenu, 0))
            riseTowards(m.rotationButtonConfig, m.velRotationButtonConfig,
                        m.maxRotationButtonConfig);
        return;
    }
    fallTowards(m.rotationButtonConfig, m.velRotationButtonConfig, 0);
}

} // namespace

void drawSettingsCorner(RoomMenu& m, Canvas& c) {
    World& w = m.world();
    const double s = m.scaleButtonsMenu;
    c.sprite({.sprite = "spr_configButton",
              .x = m.xConfigButt,
              .y = m.yConfigButt,
              .xscale = s,
              .yscale = s,
              .rotation = m.rotationButtonConfig,
              .alpha = m.alphaButtons});
    const bool touch = eq(G.OS, 1);
    // Touch builds have a key for the panel; it is quiet and leaves the files be.
    if (touch && w.sv.input.pressed(Key::M))
        m.showConfig = eq(m.showConfig, 1) ? 0 : 1;
    Panel panel = configPanel(m);
    if (pressPanel(m, panel, statsPanel(m), helpPanel(m)) == PanelPress::Closed)
        m.save = 1;
    tiltConfigButton(m, !touch && panel.button.contains(w.pointerRoomX(), w.pointerRoomY()));
    // Only the panel's picture leaves with the buttons; its contents stay put.
    if (eq(m.startGame, 1))
        m.xConfigMenu += m.velocityOutButtons;
    fadePanel(panel);
    drawSettingsPanel(m, c);
    runSettingsControls(m, c);
    if (eq(m.showConfig, 0) && eq(m.save, 1)) {
        writeSettings();
        m.save = 0;
    }
}

} // namespace md
