/*
 * Loads a face's atlas picture with SDL_image and checks that its glyph cells lie inside it,
 * giving a message that names the picture, or an empty string when they do.
 */
#include "platform/gfx/Fonts.hpp"

#include <SDL_image.h>
#include <algorithm>

namespace md {

std::string atlasProblem(const PixelFace& face) {
    SDL_Surface* s = face.image.empty() ? nullptr : IMG_Load(face.image.c_str());
    if (!s)
        return "cannot read the font picture " + face.image;
    // The cells share one row, so the furthest right edge is the width needed: a glyph at x 120, 8
    // wide, needs 128 pixels.
    int wide = 0;
    for (const auto& [_, g] : face.glyphs)
        wide = std::max(wide, g.x + g.width);
    const bool fits = s->w >= wide && s->h >= face.lineHeight();
    SDL_FreeSurface(s);
    if (!fits)
        return "the font picture " + face.image + " is damaged (smaller than its glyphs)";
    return "";
}

} // namespace md
