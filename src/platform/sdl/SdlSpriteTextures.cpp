#include "platform/sdl/SdlSpriteTextures.hpp"

namespace md {

SdlSpriteTextures::~SdlSpriteTextures() {
    for (auto& [_, t] : textures_)
        if (t)
            SDL_DestroyTexture(t);
}

SDL_Texture* SdlSpriteTextures::get(const Sprite& s) {
    auto it = textures_.find(&s);
    if (it != textures_.end())
        return it->second;
    SDL_Texture* t = nullptr;
    const int w = s.stripWidth(), h = s.height;
    const std::vector<uint32_t>* px = &s.pixels;
    std::vector<uint32_t> expanded;
    if (s.pixels.empty() && s.holdsPicture()) {
        s.pictureInto(expanded);
        px = &expanded;
    }
    if (w > 0 && h > 0 && px->size() >= size_t(w) * size_t(h)) {
        t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (t) {
            SDL_UpdateTexture(t, nullptr, px->data(), w * 4);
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
