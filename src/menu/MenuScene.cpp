#include "menu/MenuScene.hpp"

#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"

namespace md {

void drawMenuScene(Canvas& c, const World& w, double runnerFrame, std::string_view runnerSprite) {
    const View& v = w.view();
    const double s = G.menuScale;
    // The scenery is the run's art enlarged: on the pixel grid it is whole pixels.
    c.setGrid(true);
    auto layer = [&](const char* sprite, double y, Rgb tint) {
        c.sprite({.sprite = sprite, .x = v.left, .y = y, .xscale = s, .yscale = s, .tint = tint});
    };
    // The sky follows the view when it shakes; the ground stays put.
    layer("spr_bg_final_easy", v.top, G.ColorBgFinalNotSelOptCol);
    layer("spr_bg_final_easy_stars", v.top, kWhite);
    layer("spr_bg_middle_easy", 0, G.col_spr_bgmiddle);
    layer("spr_bg_front_easy", 0, G.col_spr_bgfront);
    layer("spr_chunk_0_back_menu", 0, kWhite);
    layer("spr_chunk_0_floor_menu", 0, kWhite);
    c.sprite({.sprite = runnerSprite,
              .frame = runnerFrame,
              .x = 320,
              .y = 1000.0 / 3,
              .xscale = s,
              .yscale = s});
    layer("spr_chunk_0_front_menu", 0, kWhite);
    c.setGrid(false);
}

} // namespace md
