#include "menu/MenuPanels.hpp"

#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"

namespace md {

bool Panel::closedAndGone() const {
    return eq(show, 0) && eq(alpha, 0);
}

Panel configPanel(RoomMenu& m) {
    return {m.showConfig,
            m.alphaMenuConfig,
            m.mouseOnConfigMenu,
            m.opacityConfigVel,
            panelBox(m.world().sv.sprites, "spr_configMenu", m.xConfigMenu, m.yConfigMenu,
                     m.scaleMenuConfig),
            configButtonBox(m)};
}

Panel statsPanel(RoomMenu& m) {
    return {m.showStatsMenu,
            m.alphaMenuStatsMenu,
            m.mouseOnStatsMenu,
            m.opacityStatsMenuVel,
            panelBox(m.world().sv.sprites, "spr_statsMenu", m.xStatsMenu, m.yStatsMenu,
                     m.scaleMenuStats),
            statsButtonBox(m)};
}

Panel helpPanel(RoomMenu& m) {
    return {
        m.showHelpMenu,
        m.alphaMenuHelpMenu,
        m.mouseOnHelpMenu,
        m.opacityHelpMenuVel,
        panelBox(m.world().sv.sprites, "spr_HelpMenu", m.xHelpMenu, m.yHelpMenu, m.scaleMenuHelp),
        helpButtonBox(m)};
}

PanelPress pressPanel(RoomMenu& m, Panel& p, const Panel& other1, const Panel& other2) {
    if (!eq(m.mClickPressd, 1) || !eq(G.showUpdateMessage, 0) || !other1.closedAndGone() ||
        !other2.closedAndGone())
        return PanelPress::None;
    World& w = m.world();
    const double px = w.pointerRoomX(), py = w.pointerRoomY();
    if (p.rect.contains(px, py)) {
        p.mouseOn = 1;
        return PanelPress::Inside;
    }
    p.mouseOn = 0;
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
    if (eq(p.show, 1))
        p.alpha = ge(p.alpha + p.vel, 1) ? 1 : p.alpha + p.vel;
    else
        p.alpha = le(p.alpha - p.vel, 0) ? 0 : p.alpha - p.vel;
}

} // namespace md
