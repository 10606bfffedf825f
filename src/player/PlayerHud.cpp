/*
 * Draws the THC bar, the run's clock and, in debug mode, a bar with figures. It only reads the
 * meter, the hues and G, so Player::draw must bring those up to date before the call.
 */
#include "player/PlayerHud.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "shell/Globals.hpp"
#include "shell/NumberText.hpp"

namespace md {

namespace {

// The clock's ink ring keeps its digits off the stars.
constexpr Rgb kInk{13, 11, 26};

// The fill grows leftward from R: with R at 382 and a length of 50 it spans 332 to 382. Frames 0
// and 1 come after the fill and so lie over it. Frame 1 shifts right by whatever the length lacks
// of the sprite's width, and sits at R when the two are equal.
void drawBar(Canvas& c, const Player& p, const View& v) {
    const ThcMeter& m = p.meter;
    const double R = v.left + v.width - kHudInset, top = kHudInset;
    const double barW = p.world().services.sprites.get("spr_THC_bar").width;
    c.sprite({.sprite = "spr_THC_bar", .frame = 2, .x = R, .y = top, .alpha = m.alph04});
    c.rectCorners(
        R, top, R - m.currLength, top + m.widithBar,
        {hsv(p.datCol1_1, p.datCol1_2, p.datCol1_3), hsv(p.datCol2_1, p.datCol2_2, p.datCol2_3),
         hsv(p.datCol3_1, p.datCol3_2, p.datCol3_3), hsv(p.datCol4_1, p.datCol4_2, p.datCol4_3)},
        m.alpBarTHC);
    c.sprite({.sprite = "spr_THC_bar", .frame = 0, .x = R, .y = top, .alpha = m.alpBarTHC});
    c.sprite({.sprite = "spr_THC_bar",
              .frame = 1,
              .x = R + barW - m.currLength,
              .y = top,
              .alpha = m.alpBarTHC});
}

// The dark part is currentTHC's share of maxTHC over 100 units: 750 of 1500 fills 50. maxTHC must
// not be 0; the meter's drain raises it when currentTHC passes it.
void drawDeveloperBar(Canvas& c, const Player& p, const View& v) {
    const ThcMeter& m = p.meter;
    const double centre = v.left + v.width / 2;
    const double Lx = centre - 50;
    c.rect(Lx, 5, Lx + 100, 8, {255, 0, 0});
    c.rect(Lx, 5, Lx + 100 * G.currentTHC / m.maxTHC, 8, {128, 0, 0}, 0.75);
    const std::string text = showNumber(G.currentTHC) + "/" + showNumber(m.maxTHC) + "  (-" +
                             showNumber(m.quanLostTHCperSec) + "/s)";
    c.text(text,
           TextDraw{.font = "fnt_Arial_CE_7", .x = centre, .y = 11, .halign = HAlign::Center}.color(
               kBlack));
}

} // namespace

void drawPlayerHud(Canvas& c, const Player& p) {
    // Nothing but a picture.
    if (!eq(G.death, 0) || !c.keepsCalls())
        return;
    const View& v = p.world().view();
    drawBar(c, p, v);
    if (eq(G.showDebugInfo, 1))
        drawDeveloperBar(c, p, v);
    // Shares the bar's alpha, so the clock fades in together with it.
    const std::string clock = G.showRunTimeM + ":" + G.showRunTimeS + ":" + G.showRunTimeDS;
    c.text(clock, TextDraw{.font = "fnt_04b03_6",
                           .x = v.left + kHudInset,
                           .y = kHudInset,
                           .alpha = p.meter.alpBarTHC,
                           .ring = kInk});
}

} // namespace md
