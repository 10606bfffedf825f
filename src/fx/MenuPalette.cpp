/*
 * Picks one of two fixed palettes from the platform and colour settings and writes it to the
 * globals, both as separate components and as ready-mixed colours.
 */
#include "fx/MenuPalette.hpp"

#include "platform/Compare.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {

struct Palette {
    double finalValue; // the far tint is HSV (176, 195, this)
    double middle[3];  // hue, saturation, value
    double front[3];
};

// Saturation 0 makes these layers grey whatever their hue, yet the hue still counts: a run's
// colour blend starts from it.
constexpr Palette kTouchFlat{200, {240, 0, 255 * 0.67}, {240, 0, 255 * 0.43}};
constexpr Palette kOther{150, {120, 0, 255 * 0.5}, {240, 0, 255 * 0.29}};

} // namespace

void writeMenuPalette(Globals& g) {
    const Palette& p = eq(g.OS, 1) && eq(g.confDinColors, 0) ? kTouchFlat : kOther;
    g.ColorBgFinalNotSelOptCol = hsv(176, 195, p.finalValue);
    g.col_spr_bgmiddle1 = p.middle[0];
    g.col_spr_bgmiddle2 = p.middle[1];
    g.col_spr_bgmiddle3 = p.middle[2];
    g.col_spr_bgfront1 = p.front[0];
    g.col_spr_bgfront2 = p.front[1];
    g.col_spr_bgfront3 = p.front[2];
    g.col_spr_bgmiddle = hsv(g.col_spr_bgmiddle1, g.col_spr_bgmiddle2, g.col_spr_bgmiddle3);
    g.col_spr_bgfront = hsv(g.col_spr_bgfront1, g.col_spr_bgfront2, g.col_spr_bgfront3);
    g.col_spr_bgfinal = kWhite;
}

} // namespace md
