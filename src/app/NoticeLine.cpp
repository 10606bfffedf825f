/*
 * Draws the current notice for the language in G.lang, centred at the foot of the window.
 */
#include "app/NoticeLine.hpp"

#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "platform/window/Window.hpp"
#include "shell/Globals.hpp"
#include "shell/Notices.hpp"

#include <algorithm>
#include <cmath>

namespace md {

void drawNotice(World& world) {
    const std::string line = noticeLine(G.lang);
    if (line.empty())
        return;
    Canvas& c = world.services.canvas;
    // At 1280x720 the scale below is 4, so the text ends 16 pixels above the foot; 1000x700 gives
    // 3.125, floored to 3, and a window under 320x180 still gets 1.
    const double width = world.services.window.width(), height = world.services.window.height();
    // Whole font pixels, about as large as the menu's small texts.
    const double scale = std::max(1.0, std::floor(std::min(width / 320, height / 180)));
    c.setGuiSpace();
    // The wrap width is divided by the scale to count in font pixels: (1280 - 64) / 4 = 304.
    TextDraw t{.font = "fnt_Arial_CE_7",
               .x = width / 2,
               .y = height - 4 * scale,
               .halign = HAlign::Center,
               .valign = VAlign::Bottom,
               .wrap = (width - 16 * scale) / scale,
               .xscale = scale,
               .yscale = scale,
               .ring = kBlack};
    c.text(line, t);
}

} // namespace md
