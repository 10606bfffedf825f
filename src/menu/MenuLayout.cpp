/*
 * Computes where the menu's corner buttons and panels stand, and turns those anchors back into hit
 * boxes on request. The boxes are not stored: each call reads the current scale, anchor and sprite
 * size, so layOutMenu has to run before they are used. An anchor is the button's centre for config
 * and a corner of the button for the other three, and each box function must match its own anchor.
 */
#include "menu/MenuLayout.hpp"

#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"
#include "shell/Rooms.hpp"

namespace md {

namespace {

constexpr double W = kMenuViewWidth, H = kMenuViewHeight;

const Sprite& spriteOf(const RoomMenu& m, const char* name) {
    return m.world().services.sprites.get(name);
}

} // namespace

bool Box::contains(double x, double y) const {
    return gt(x, x1) && lt(x, x2) && gt(y, y1) && lt(y, y2);
}

void layOutMenu(RoomMenu& m, const SpriteBank& sprites) {
    // A 10 inch screen gives 2.5 - 10 / 15, about 1.83, and a 15 inch one gives 1.5.
    const double s = lt(G.ich_diag, 20) ? 2.5 - G.ich_diag / 15 : 1.5;
    // Larger buttons get a slightly smaller margin: about 9.44 at scale 1.5 and 9.07 at 1.83.
    const double margin = 10 - (s - 1) / 0.9;
    m.buttons.scaleButtonsMenu = s;
    m.config.spaceConfigButton = m.stats.spaceStatsButton = m.help.spaceHelpButton = margin;
    const Sprite& config = sprites.get("spr_configButton");
    // This anchor is a centre, so half the scaled width is taken off as well as the margin.
    m.config.xConfigButt = W - config.width * s / 2 - margin;
    m.config.yConfigButt = config.height * s / 2 + margin;
    m.stats.xStatsButt = margin;
    m.stats.yStatsButt = H - margin;
    m.help.xHelpButt = margin;
    m.help.yHelpButt = margin;
    m.exit.xPosExitButt = W - margin;
    m.exit.yPosExitButt = H - margin / 2;
    m.config.xConfigMenu = m.stats.xStatsMenu = m.help.xHelpMenu = W / 2;
    m.config.yConfigMenu = m.stats.yStatsMenu = m.help.yHelpMenu = H / 2 - 6;
}

Box configButtonBox(const RoomMenu& m) {
    const Sprite& b = spriteOf(m, "spr_configButton");
    const double hw = b.width * m.buttons.scaleButtonsMenu / 2,
                 hh = b.height * m.buttons.scaleButtonsMenu / 2;
    return {m.config.xConfigButt - hw, m.config.yConfigButt - hh, m.config.xConfigButt + hw,
            m.config.yConfigButt + hh};
}

Box statsButtonBox(const RoomMenu& m) {
    const Sprite& b = spriteOf(m, "spr_statsButton");
    const double s = m.buttons.scaleButtonsMenu;
    // The anchor is the bottom-left corner, so the box grows up and to the right.
    return {m.stats.xStatsButt, m.stats.yStatsButt - b.height * s, m.stats.xStatsButt + b.width * s,
            m.stats.yStatsButt};
}

Box helpButtonBox(const RoomMenu& m) {
    const Sprite& b = spriteOf(m, "spr_HelpButton");
    const double s = m.buttons.scaleButtonsMenu;
    return {m.help.xHelpButt, m.help.yHelpButt, m.help.xHelpButt + b.width * s,
            m.help.yHelpButt + b.height * s};
}

Box exitButtonBox(const RoomMenu& m) {
    const Sprite& b = spriteOf(m, "spr_exit");
    const double s = m.buttons.scaleButtonsMenu;
    return {m.exit.xPosExitButt - b.width * s, m.exit.yPosExitButt - b.height * s,
            m.exit.xPosExitButt, m.exit.yPosExitButt};
}

} // namespace md
