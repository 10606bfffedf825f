#pragma once

#include "platform/gfx/SpriteBank.hpp"

#include <SDL.h>
#include <unordered_map>

namespace md {

// One texture per sprite strip, made the first time the sprite is drawn.
class SdlSpriteTextures {
public:
    explicit SdlSpriteTextures(SDL_Renderer* r) : r_(r) {}
    ~SdlSpriteTextures();
    SdlSpriteTextures(const SdlSpriteTextures&) = delete;
    SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;

    // nullptr when the renderer refuses the strip (too large, out of memory);
    // the sprite then draws nothing rather than failing again every frame.
    SDL_Texture* get(const Sprite& s);

private:
    static void upload(SDL_Texture* t, const Sprite& s, int w, int h);

    SDL_Renderer* r_;
    std::unordered_map<const Sprite*, SDL_Texture*> textures_;
};

} // namespace md
