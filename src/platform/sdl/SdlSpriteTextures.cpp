#include "platform/sdl/SdlSpriteTextures.hpp"

#include <algorithm>
#include <vector>

namespace md {

SdlSpriteTextures::~SdlSpriteTextures() {
    for (auto& [_, t] : textures_)
        if (t)
            SDL_DestroyTexture(t);
}

void SdlSpriteTextures::upload(SDL_Texture* t, const Sprite& s, int w, int h) {
    if (!s.pixels.empty()) {
        SDL_UpdateTexture(t, nullptr, s.pixels.data(), w * 4);
        return;
    }
    // A packed picture goes up a band of rows at a time: a whole strip's RGBA
    // copy, made and dropped on every first draw, would leave the heap full of
    // holes for nothing.
    const int band = std::clamp(16384 / w, 1, h);
    std::vector<uint32_t> rows(size_t(band) * size_t(w));
    for (int y = 0; y < h; y += band) {
        const int n = std::min(band, h - y);
        s.rowsInto(y, n, rows.data());
        const SDL_Rect r{0, y, w, n};
        SDL_UpdateTexture(t, &r, rows.data(), w * 4);
    }
}

SDL_Texture* SdlSpriteTextures::get(const Sprite& s) {
    auto it = textures_.find(&s);
    if (it != textures_.end())
        return it->second;
    SDL_Texture* t = nullptr;
    const int w = s.stripWidth(), h = s.pictureHeight();
    if (w > 0 && h > 0 && s.pictureSize() >= size_t(w) * size_t(h)) {
        t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (t) {
            upload(t, s, w, h);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            // Pixel art stays crisp at any window size.
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
            // The texture is the picture now; the mask was made at load.
            if (s.releasable)
                s.releasePicture();
        }
    }
    textures_.emplace(&s, t);
    return t;
}

} // namespace md
