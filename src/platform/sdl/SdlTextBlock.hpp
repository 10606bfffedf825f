#pragma once

#include "platform/gfx/Canvas.hpp"
#include "platform/sdl/SdlGeometry.hpp"
#include "platform/sdl/SdlTurned.hpp"

#include <SDL.h>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace md {

// A text command's glyphs laid out in font pixels from the block's top left,
// with their cells in the face's atlas.
struct TextBlock {
    struct Glyph {
        int x = 0, y = 0, w = 0;
        int cell = 0;         // the cell's left in the atlas, atlas pixels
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

// Ringed text composed once, a texel a font pixel, into a texture of its own:
// the ink ring a font pixel all round and the glyphs over it, put together from
// the face's atlas pixels (no drawing, so the renderer's state stays as it
// was). The window then gets one turned copy a text instead of nine copies of
// every glyph, each turned pixel by pixel on a renderer without a GPU. Kept
// while the text is drawn frame after frame; a text not drawn in a frame is let
// go after it.
class RingedTexts {
public:
    explicit RingedTexts(SDL_Renderer* r) : r_(r) {}
    ~RingedTexts();
    RingedTexts(const RingedTexts&) = delete;
    RingedTexts& operator=(const RingedTexts&) = delete;

    static int width(const TextBlock& b) { return b.extentW + 2; }
    static int height(const TextBlock& b) { return b.extentH + 2; }

    // The composed picture, width() x height() texels with the block's top left
    // at (1, 1), ringed or not; nullptr when the face's pixels or a texture are
    // not to be had.
    SDL_Texture* get(const TextBlock& b, const PixelFace& face, const std::array<Rgb, 4>& colors,
                     std::optional<Rgb> ring);
    // The text turned and scaled at the font's resolution (how's pivot, scale
    // and angle in the composed picture's texels; its texture and src unused),
    // with the ring put round the turned glyphs, so that it stays whole at every
    // angle: frame.w x frame.h ARGB pixels, none when the face's are not to be had.
    std::vector<Uint32> turned(const TextBlock& b, const PixelFace& face,
                               const std::array<Rgb, 4>& colors, Rgb ring, Turn how,
                               TurnedCopies::Frame& frame);
    // Lets go of what was not drawn since the last call.
    void endFrame();

private:
    struct Entry {
        TextBlock block;
        std::string face;
        std::array<Rgb, 4> colors;
        std::optional<Rgb> ring;
        SDL_Texture* texture = nullptr;
        bool used = true;
    };
    // The face's atlas as 32-bit ARGB pixels, loaded once.
    SDL_Surface* pixels(const PixelFace& face);
    SDL_Texture* compose(const Entry& e, SDL_Surface* atlas);
    // The composed picture's pixels, with or without its ring.
    static std::vector<Uint32> composed(const Entry& e, SDL_Surface* atlas, bool ringed);

    SDL_Renderer* r_;
    std::vector<Entry> entries_;
    std::map<std::string, SDL_Surface*, std::less<>> atlases_;
};

} // namespace md
