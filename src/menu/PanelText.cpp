/*
 * Draws the titles and body lines of the menu panels and works out the opacity of the title
 * shadow. The caller keeps the shadow value between frames, runs followTitleShadow on it first and
 * then hands it to drawPanelTitle.
 */
#include "menu/PanelText.hpp"

#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "shell/Rooms.hpp"

namespace md {

void followTitleShadow(const RoomMenu& m, double& shadow, double a) {
    // With the cap at 0.7, opacities 0.6, 0.69, 0.8 give shadows 0.6, 0.69, 0.69; a fall to 0.5
    // then gives 0.5.
    if (le(a, m.buttons.shdTitAlpha) && lt(shadow, a) && lt(shadow, m.buttons.shdTitAlpha))
        shadow = a;
    if (gt(shadow, a))
        shadow = a;
}

void drawPanelTitle(Canvas& c, const RoomMenu& m, std::string_view text, double y, double a,
                    double shadow) {
    TextDraw d{.font = "fnt_ArialBlack_subTit",
               .x = kMenuViewWidth / 2 + m.buttons.shdTitPos,
               .y = y + m.buttons.shdTitPos,
               .halign = HAlign::Center,
               .valign = VAlign::Bottom,
               .alpha = shadow};
    // The grey copy goes down first so that the black title covers it.
    c.text(text, d.color(m.buttons.shdTitCol));
    d.x = kMenuViewWidth / 2;
    d.y = y;
    d.alpha = a;
    c.text(text, d.color(kBlack));
}

void drawPanelLine(Canvas& c, std::string_view text, double x, double y, double a) {
    c.text(text, TextDraw{.font = "fnt_ArialBlack_12",
                          .x = x,
                          .y = y,
                          .halign = HAlign::Center,
                          .valign = VAlign::Bottom,
                          .alpha = a}
                     .color(kBlack));
}

} // namespace md
