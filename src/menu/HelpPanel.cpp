/*
 * Runs the help corner for one frame: the button is drawn, the press rules may open or close the
 * panel, the button's slide and the panel's fade each advance one step, and the panel is drawn
 * last. All of this state lives in the menu's help group, which the Panel view refers to directly.
 * The button therefore shows the slide as the previous frame left it, while the panel shows this
 * frame's opacity.
 */
#include "menu/HelpPanel.hpp"

#include "menu/MenuPanels.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"

#include <string>
#include <vector>

namespace md {

namespace {

// Each moves by its step and lands on its bound as soon as the step would reach it.
void slideHelpButton(RoomMenu& m, bool hovered) {
    // Two values move together: the button's animation frame, and positionMoved, the distance it
    // is pushed left of its anchor.
    const double frameVel = m.help.velHelpButtonSprite, posVel = m.help.movHelpButtonSpeed;
    if (eq(m.help.showHelpMenu, 1) || hovered) {
        // With another panel open a hovered button stays as it is.
        if (!eq(m.config.showConfig, 0) || !eq(m.stats.showStatsMenu, 0))
            return;
        // Frames count from 0, so a 7-frame sprite ends on 6. At a step of 0.5, a value of 5.5 is
        // no longer below 6 - 0.5 and becomes exactly 6.
        const double last = m.world().services.sprites.get("spr_HelpButton").frames - 1;
        m.help.imageButtonHelp =
            lt(m.help.imageButtonHelp, last - frameVel) ? m.help.imageButtonHelp + frameVel : last;
        m.help.positionMoved = gt(m.help.positionMoved, posVel) ? m.help.positionMoved - posVel : 0;
        return;
    }
    m.help.imageButtonHelp =
        gt(m.help.imageButtonHelp, frameVel) ? m.help.imageButtonHelp - frameVel : 0;
    // The resting place is the full push to the left, so closing counts positionMoved up to it and
    // opening counts it down to 0.
    const double rest = m.help.posToMovHlpButt;
    m.help.positionMoved =
        lt(m.help.positionMoved, rest - posVel) ? m.help.positionMoved + posVel : rest;
}

// The tip is a reference to a global text, so a block must not outlive the text it names.
struct HelpBlock {
    const char* picture;
    double frame;
    const std::string& tip;
    bool right, bottom;
};

// Four pictures, each standing on its tip, inside the middle third of the
// panel's art, which is drawn three times its size.
void drawHelpPanel(RoomMenu& m, Canvas& c) {
    const double a = m.help.alphaMenuHelpMenu;
    m.help.art().draw(c, m.buttons.subImageMenu, a);
    const HelpBlock blocks[] = {
        {"spr_help_jump", 6, G.text_JumpTuto, false, false},
        {"spr_player_slide", 9, G.text_SlideTuto, true, false},
        {"spr_help_fastFall", 5, G.text_FastFallTuto, false, true},
        {"spr_help_slowFall", 0, G.text_SlowFallTuto, true, true},
    };
    const SpriteBank& sprites = m.world().services.sprites;
    const Sprite& art = sprites.get("spr_HelpMenu");
    // Half the unscaled art, although the panel is drawn larger; this is what keeps the blocks
    // near its centre.
    const double halfW = art.width / 2.0, halfH = art.height / 2.0;
    const double scale = eq(G.OS, 1) ? 2.7 : G.menuScale;
    struct Placed {
        double x, y;
    };
    std::vector<Placed> at;
    for (const HelpBlock& b : blocks) {
        // The picture's unscaled height is added in both rows. With halfH 50 and h 20, before the
        // mov adjustments, a top picture's y is 30 above the panel's centre and a bottom one's is
        // 70 below it.
        const double h = sprites.get(b.picture).height;
        const double x = b.right ? m.help.xHelpMenu + halfW - m.help.getCloeHor
                                 : m.help.xHelpMenu - halfW + m.help.getCloeHor;
        const double y = b.bottom ? m.help.yHelpMenu + halfH + h - m.help.movUp2ndLine
                                  : m.help.yHelpMenu - m.help.movTopBlovkHelp - halfH + h;
        at.push_back({x, y});
        c.sprite({.sprite = b.picture,
                  .frame = b.frame,
                  .x = x,
                  .y = y,
                  .xscale = scale,
                  .yscale = scale,
                  .alpha = a});
    }
    // The tips go in a second pass, so that no picture covers a tip drawn before it. Entry k of
    // both lists must describe the same block.
    for (size_t k = 0; k < at.size(); ++k)
        c.text(blocks[k].tip, TextDraw{.font = "fnt_helpText",
                                       .x = at[k].x,
                                       .y = at[k].y + m.help.sepImTxtHelp,
                                       .halign = HAlign::Center,
                                       .valign = VAlign::Top,
                                       .lineSep = m.help.sepLines,
                                       .wrap = m.help.wBlTxhelp,
                                       .alpha = a}
                                  .color(kBlack));
}

} // namespace

void drawHelpCorner(RoomMenu& m, Canvas& c) {
    const World& w = m.world();
    const double s = m.buttons.scaleButtonsMenu;
    c.sprite({.sprite = "spr_HelpButton",
              .frame = m.help.imageButtonHelp,
              .x = m.help.xHelpButt - m.help.positionMoved,
              .y = m.help.yHelpButt,
              .xscale = s,
              .yscale = s,
              .alpha = m.buttons.alphaButtons});
    Panel panel = helpPanel(m);
    // The press comes first, so the slide and the fade below already follow a panel opened or
    // closed on this frame.
    pressPanel(m, panel, configPanel(m), statsPanel(m));
    // On OS 1 hovering is ignored, and only the open panel brings the button out.
    slideHelpButton(m, !eq(G.OS, 1) && panel.button.contains(w.pointerRoomX(), w.pointerRoomY()));
    fadePanel(panel);
    drawHelpPanel(m, c);
}

} // namespace md
