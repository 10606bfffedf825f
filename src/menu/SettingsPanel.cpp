/*
 * Runs the settings corner once a draw, from the button through presses, tilt and fade to the
 * panel's contents and the writing of the settings. Key and press are settled first, because the
 * tilt, the controls and the final write all depend on whether the panel is open.
 */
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
    if (eq(m.config.showConfig, 1) || hovered) {
        // While another panel is open, hovering neither raises nor lowers the tilt: it stays where
        // it is.
        if (eq(m.stats.showStatsMenu, 0) && eq(m.help.showHelpMenu, 0))
            riseTowards(m.config.rotationButtonConfig, m.config.velRotationButtonConfig,
                        m.config.maxRotationButtonConfig);
        return;
    }
    fallTowards(m.config.rotationButtonConfig, m.config.velRotationButtonConfig, 0);
}

} // namespace

void drawSettingsCorner(RoomMenu& m, Canvas& c) {
    World& w = m.world();
    const double s = m.buttons.scaleButtonsMenu;
    c.sprite({.sprite = "spr_configButton",
              .x = m.config.xConfigButt,
              .y = m.config.yConfigButt,
              .xscale = s,
              .yscale = s,
              .rotation = m.config.rotationButtonConfig,
              .alpha = m.buttons.alphaButtons});
    const bool touch = eq(G.OS, 1);
    // Touch builds have a key for the panel; it is quiet and leaves the files be.
    if (touch && w.services.input.pressed(Key::M))
        m.config.showConfig = eq(m.config.showConfig, 1) ? 0 : 1;
    Panel panel = configPanel(m);
    if (pressPanel(m, panel, statsPanel(m), helpPanel(m)) == PanelPress::Closed)
        m.config.save = 1;
    // Touch builds pass no hover, so there the button tilts only while its panel is open.
    tiltConfigButton(m, !touch && panel.button.contains(w.pointerRoomX(), w.pointerRoomY()));
    // Only the panel's picture leaves with the buttons; its contents stay put.
    if (eq(m.start.startGame, 1))
        m.config.xConfigMenu += m.buttons.velocityOutButtons;
    fadePanel(panel);
    drawSettingsPanel(m, c);
    runSettingsControls(m, c);
    // The mark may also come from the back input in RoomMenu. Clearing it after the write gives
    // one write for each marked closing.
    if (eq(m.config.showConfig, 0) && eq(m.config.save, 1)) {
        writeSettings();
        m.config.save = 0;
    }
}

} // namespace md
