#pragma once

#include "platform/gfx/AtlasPacker.hpp"
#include "platform/gfx/SpriteBank.hpp"

#include <SDL.h>
#include <unordered_map>
#include <vector>

namespace md {

// The sprites' frames, packed into a few shared textures the first time each
// sprite is drawn. A frame keeps only the box round its visible pixels, with a
// transparent texel all round it so that no neighbour ever shows at its edges.
class SdlSpriteTextures {
public:
    explicit SdlSpriteTextures(SDL_Renderer* r) : r_(r) {}
    ~SdlSpriteTextures();
    SdlSpriteTextures(const SdlSpriteTextures&) = delete;
    SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;

    struct Frame {
        SDL_Texture* texture = nullptr;     // none when the frame shows nothing
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the box kept, in the frame's pixels
        SDL_FPoint uv0{}, uv1{};            // its corners in the texture
    };
    // The frame to draw, wrapped round the strip; nullptr when it shows nothing
    // or the renderer refused it (too large, out of memory), and then the sprite
    // draws nothing rather than failing again every frame.
    const Frame* get(const Sprite& s, int frame);

    // Textures made so far.
    size_t pages() const { return pages_.size(); }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        AtlasPacker packer;
    };
    std::vector<Frame> make(const Sprite& s);
    // A place for a w x h block, in the first page with room; false when none
    // could be made.
    bool room(int w, int h, Frame& f, int& x, int& y);

    SDL_Renderer* r_;
    size_t released_ = 0; // picture pixels let go since the last return to the system
    std::vector<Page> pages_;
    std::unordered_map<const Sprite*, std::vector<Frame>> strips_;
};

} // namespace md
