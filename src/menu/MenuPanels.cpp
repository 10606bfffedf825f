/*
 * Lets one set of open, close and fade rules serve all three menu panels. Each factory binds a
 * Panel to the flags of one panel in the menu, so pressPanel and fadePanel write straight into the
 * menu's state. A Panel is therefore only valid while its RoomMenu lives.
 */
#include "menu/MenuPanels.hpp"

#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"

namespace md {

bool Panel::closedAndGone() const {
    return eq(show, 0) && eq(alpha, 0);
}

Box PanelArt::rect(const SpriteBank& sprites) const {
    const Sprite& p = sprites.get(sprite);
    const double hw = p.width * scale / 2, hh = p.height * scale / 2;
    return {x - hw, y - hh, x + hw, y + hh};
}

void PanelArt::draw(Canvas& c, double frame, double alpha) const {
    c.sprite({.sprite = sprite,
              .frame = frame,
              .x = x,
              .y = y,
              .xscale = scale,
              .yscale = scale,
              .alpha = alpha});
}

Panel configPanel(RoomMenu& m) {
    // The values fill Panel by position, so their order must follow its members.
    return {m.config.showConfig,
            m.config.alphaMenuConfig,
            m.config.mouseOnConfigMenu,
            m.config.opacityConfigVel,
            m.config.art().rect(m.world().services.sprites),
            configButtonBox(m)};
}

Panel statsPanel(RoomMenu& m) {
    return {m.stats.showStatsMenu,
            m.stats.alphaMenuStatsMenu,
            m.stats.mouseOnStatsMenu,
            m.stats.opacityStatsMenuVel,
            m.stats.art().rect(m.world().services.sprites),
            statsButtonBox(m)};
}

Panel helpPanel(RoomMenu& m) {
    return {m.help.showHelpMenu,
            m.help.alphaMenuHelpMenu,
            m.help.mouseOnHelpMenu,
            m.help.opacityHelpMenuVel,
            m.help.art().rect(m.world().services.sprites),
            helpButtonBox(m)};
}

PanelPress pressPanel(RoomMenu& m, Panel& p, const Panel& other1, const Panel& other2) {
    if (!eq(m.mClickPressd, 1) || !eq(G.showUpdateMessage, 0) || !other1.closedAndGone() ||
        !other2.closedAndGone())
        return PanelPress::None;
    World& w = m.world();
    const double px = w.pointerRoomX(), py = w.pointerRoomY();
    // Tested whether or not p is shown, so a press here counts as Inside even for a closed panel,
    // and a button is reached only where it lies outside the rectangle.
    if (p.rect.contains(px, py)) {
        p.mouseOn = 1;
        return PanelPress::Inside;
    }
    p.mouseOn = 0;
    // A press on p's own button also ends here while p is open, which makes the button a toggle.
    if (eq(p.show, 1)) {
        p.show = 0;
        m.playSound("snd_menuClose", 1);
        return PanelPress::Closed;
    }
    if (!p.button.contains(px, py))
        return PanelPress::None;
    p.show = 1;
    m.playSound("snd_menuOpen", 1);
    return PanelPress::Opened;
}

void fadePanel(Panel& p) {
    // With a vel of 0.12 the eighth call reaches 0.96 and the ninth lands on 1. Landing exactly on
    // 0 matters too, as closedAndGone waits for it.
    if (eq(p.show, 1))
        p.alpha = ge(p.alpha + p.vel, 1) ? 1 : p.alpha + p.vel;
    else
        p.alpha = le(p.alpha - p.vel, 0) ? 0 : p.alpha - p.vel;
}

} // namespace md
