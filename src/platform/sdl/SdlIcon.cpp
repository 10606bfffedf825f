/*
 * Reads a picture from disk and returns an enlarged copy, freeing the intermediate surfaces on the
 * way.
 */
#include "platform/sdl/SdlIcon.hpp"

#include <SDL_image.h>
#include <cstring>

namespace md {

SDL_Surface* loadScaledPicture(const std::string& path, int factor) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return nullptr;
    // The copy loop below moves four bytes per pixel, so any other source format has to be
    // converted first.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!src)
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w * factor, src->h * factor, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    if (out) {
        for (int y = 0; y < out->h; ++y) {
            // Integer division repeats source pixels: at factor 4, output rows 4 to 7 all read
            // source row 1.
            const auto* from = static_cast<const Uint8*>(src->pixels) + (y / factor) * src->pitch;
            auto* to = static_cast<Uint8*>(out->pixels) + y * out->pitch;
            for (int x = 0; x < out->w; ++x)
                std::memcpy(to + x * 4, from + (x / factor) * 4, 4);
        }
    }
    SDL_FreeSurface(src);
    return out;
}

} // namespace md
