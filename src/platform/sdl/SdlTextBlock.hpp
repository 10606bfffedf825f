#pragma once

#include "platform/gfx/Canvas.hpp"
#include "platform/sdl/SdlGeometry.hpp"

#include <SDL.h>
#include <array>
#include <vector>

namespace md {

// A text command's glyphs laid out in font pixels from the block's top left,
// with their cells in the face's atlas.
struct TextBlock {
    struct Glyph {
        int x = 0, y = 0, w = 0;
        float s0 = 0, s1 = 0; // the cell's sides in the atlas
        bool operator==(const Glyph&) const = default;
    };
    std::vector<Glyph> glyphs;
    int lineH = 0;
    float t1 = 0; // the atlas row's bottom
    // The block as its corner colours span it, font pixels; everything drawn
    // lies within extentW x extentH.
    double w = 0, h = 0;
    int extentW = 0, extentH = 0;
    // Where the block's top left lands, local units, and local units a font pixel.
    double left = 0, top = 0, texel = 1;

    bool sameGlyphs(const TextBlock& o) const {
        return glyphs == o.glyphs && lineH == o.lineH && t1 == o.t1 && w == o.w && h == o.h;
    }
};

TextBlock layoutText(Fonts& fonts, const PixelFace& face, int atlasW, int atlasH, const DrawCmd& c,
                     double texel);

// Every glyph as a quad, the block's top left at local (u, v), texel local units
// a font pixel, coloured from the corner colours across the block.
void glyphQuads(GeometryBatch& batch, const TextBlock& b, const Placement& p, double u, double v,
                double texel, const std::array<Rgb, 4>& corners, double alpha);

// Ringed text composed once, in font pixels, into a texture of its own: the
// eight ink copies and the glyphs over them. The window then gets one turned
// quad a text instead of nine copies of every glyph, each turned pixel by
// pixel on a renderer without a GPU. Kept while the text is drawn frame after
// frame; a text not drawn in a frame is let go after it.
class RingedTexts {
public:
    explicit RingedTexts(SDL_Renderer* r) : r_(r) {}
    ~RingedTexts();
    RingedTexts(const RingedTexts&) = delete;
    RingedTexts& operator=(const RingedTexts&) = delete;

    // The composed picture, one font pixel of ring all round the block (so
    // extentW + 2 x extentH + 2 texels); nullptr when no texture can be made.
    // Drawing it may flush the batch.
    SDL_Texture* get(const TextBlock& b, SDL_Texture* atlas, const std::array<Rgb, 4>& colors,
                     Rgb ring, GeometryBatch& batch);
    // Lets go of what was not drawn since the last call.
    void endFrame();

private:
    struct Entry {
        TextBlock block;
        SDL_Texture* atlas = nullptr;
        std::array<Rgb, 4> colors;
        Rgb ring;
        SDL_Texture* texture = nullptr;
        bool used = true;
    };
    SDL_Texture* compose(const Entry& e, GeometryBatch& batch);

    SDL_Renderer* r_;
    std::vector<Entry> entries_;
};

} // namespace md
