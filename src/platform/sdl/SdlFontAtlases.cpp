/*
 * Turns a pixel face's glyph picture into an SDL texture the first time it is asked for and keeps
 * it, by face name, until destruction.
 */
#include "platform/sdl/SdlFontAtlases.hpp"

#include <SDL_image.h>

namespace md {

SdlFontAtlases::~SdlFontAtlases() {
    for (auto& [_, a] : atlases_)
        if (a.texture)
            SDL_DestroyTexture(a.texture);
}

const SdlFontAtlases::Atlas& SdlFontAtlases::get(const PixelFace& face) {
    if (auto it = atlases_.find(face.name); it != atlases_.end())
        return it->second;
    Atlas a;
    if (SDL_Surface* s = face.image.empty() ? nullptr : IMG_Load(face.image.c_str())) {
        a.texture = SDL_CreateTextureFromSurface(r_, s);
        a.w = s->w, a.h = s->h;
        SDL_FreeSurface(s);
        if (a.texture) {
            SDL_SetTextureBlendMode(a.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(a.texture, SDL_ScaleModeNearest);
        }
    }
    // A failed load is stored too, with a null texture, so a missing picture is not read again at
    // each draw.
    return atlases_.emplace(face.name, a).first->second;
}

} // namespace md
