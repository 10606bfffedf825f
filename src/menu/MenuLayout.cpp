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
    return m.world().sv.sprites.get(name);
}

} // namespace

bool Box::contains(double x, double y) const {
    return gt(x, x1) && lt(x, x2) && gt(y, y1) && lt(y, y2);
}

void layOutMenu(RoomMenu& m, const SpriteBank& sprites) {
    const double s = lt(G.ich_diag, 20) ? 2.5 - G.ich_diag / 15 : 1.5;
    const double margin = 10 - (s - 1) / 0.9;
    m.scaleButtonsMenu = s;
    m.spaceConfigButton = m.spaceStatsButton = m.spaceHelpButton = margin;
    const Sprite& config = sprites.get("spr_configButton");
    m.xConfigButt = W - config.width * s / 2 - margin;
    m.yConfigButt = config.height * s / 2 + margin;
    m.xStatsButt = margin;
    m.yStatsButt = H - margin;
    m.xHelpButt = margin;
    m.yHelpButt = margin;
    m.xPosExitButt = W - margin;
    m.yPosExitButt = H - margin / 2;
    m.xConfigMenu = m.xStatsMenu = m.xHelpMenu = W / 2;
    m.yConfigMenu = m.yStatsMenu = m.yHelpMenu = H / 2 - 6;
}

Box configButtonBox(const RoomMenu& m) {
    const Sprite& b = spriteOf(m, "spr_configButton");
    const double hw = b.width * m.scaleButtonsMenu / 2, hh = b.height * m.scaleButtonsMenu / 2;
    return {m.xConfigButt - hw, m.yConfigButt - hh, m.xConfigButt + hw, m.yConfigButt + hh};
}

Box statsButtonBox(const RoomMenu& m) {
    const Sprite& b = spriteOf(m, "spr_statsButton");
    const double s = m.scaleButtonsMenu;
    return {m.xStatsButt, m.yStatsButt - b.height * s, m.xStatsButt + b.width * s, m.yStatsButt};
}

Box helpButtonBox(const RoomMenu& m) {
    const Sprite& b = spriteOf(m, "spr_HelpButton");
    const double s = m.scaleButtonsMenu;
    return {m.xHelpButt, m.yHelpButt, m.xHelpButt + b.width * s, m.yHelpButt + b.height * s};
}

Box exitButtonBox(const RoomMenu& m) {
    const Sprite& b = spriteOf(m, "spr_exit");
    const double s = m.scaleButtonsMenu;
    return {m.xPosExitButt - b.width * s, m.yPosExitButt - b.height * s, m.xPosExitButt,
            m.yPosExitButt};
}

Box panelBox(const SpriteBank& sprites, const char* sprite, double x, double y, double scale) {
    const Sprite& p = sprites.get(sprite);
    const double hw = p.width * scale / 2, hh = p.height * scale / 2;
    return {x - hw, y - hh, x + hw, y + hh};
}

} // namespace md
