/*
 * Lays text out as glyph cells in font pixels and turns that layout into vertex quads or into ARGB
 * pixels put together on the CPU. The layout step rounds every line to whole font pixels, and the
 * later steps take its glyph list and extents as they are. Composed pictures become textures kept
 * in a list that is searched by glyphs, face, colours and ring, while the turned variant is built
 * afresh on each call and handed back as plain pixels. Both read atlas surfaces that are loaded
 * once per face name. The end-of-frame call drops textures not asked for since the previous one,
 * so it belongs once after each frame's drawing.
 */
#include "platform/sdl/SdlTextBlock.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace md {

namespace {

// The shift from the anchor to the text's near edge: a width of 10 gives 0, -5 or -10 for left,
// centre and right.
double alignShift(HAlign a, double width) {
    return a == HAlign::Left ? 0 : a == HAlign::Center ? -width / 2 : -width;
}
double alignShift(VAlign a, double height) {
    return a == VAlign::Top ? 0 : a == VAlign::Middle ? -height / 2 : -height;
}

} // namespace

TextBlock layoutText(Fonts& fonts, const PixelFace& face, int atlasW, int atlasH, const DrawCmd& c,
                     double texel) {
    TextBlock b;
    b.texel = texel;
    auto whole = [&](double u) { return std::round(u / texel) * texel; };
    const std::vector<std::string> lines = fonts.lines(c.asset, c.text, c.wrap);
    std::vector<std::u32string> codes;
    codes.reserve(lines.size());
    double blockW = 0;
    for (const std::string& l : lines) {
        codes.push_back(codePoints(l));
        blockW = std::max(blockW, face.width(codes.back()) * texel);
    }
    const double lineH = face.lineHeight() * texel;
    const double step = c.lineSep > 0 ? c.lineSep : lineH;
    // The last line counts with its own height, not the step: three lines of height 10 at a step
    // of 12 make 34.
    const double blockH = step * double(lines.size() - 1) + lineH;
    b.left = whole(alignShift(c.halign, blockW));
    b.top = whole(alignShift(c.valign, blockH));
    b.w = blockW / texel;
    b.h = blockH / texel;
    b.lineH = face.lineHeight();
    b.t1 = float(face.lineHeight()) / float(atlasH);
    // Every line starts on a whole font pixel of the block, so every font pixel
    // covers whole output pixels.
    for (size_t i = 0; i < codes.size(); ++i) {
        // A line's own shift is rounded before the block's left is taken off. With texel 2,
        // centred, a block 10 font pixels wide starts at -10; a line of 7 has shift -7, rounded to
        // -8, so x is 1.
        auto x = static_cast<int>(std::lround(
            (whole(alignShift(c.halign, face.width(codes[i]) * texel)) - b.left) / texel));
        // Rounding the running sum, not the step, keeps errors from piling up: a step of 15 at
        // texel 2 from top 0 gives rows 0, 8, 15.
        const auto y =
            static_cast<int>(std::lround((whole(b.top + step * double(i)) - b.top) / texel));
        for (char32_t ch : codes[i]) {
            const PixelFace::Glyph& g = face.glyph(ch);
            // Spaces and glyphs without width add no cell and no extent, but x still moves on past
            // them.
            if (g.width > 0 && ch != U' ') {
                b.glyphs.push_back({x, y, g.width, g.x, float(g.x) / float(atlasW),
                                    float(g.x + g.width) / float(atlasW)});
                b.extentW = std::max(b.extentW, x + g.width);
                b.extentH = std::max(b.extentH, y + b.lineH);
            }
            x += g.width + face.gap;
        }
    }
    return b;
}

void glyphQuads(GeometryBatch& batch, const TextBlock& b, const Placement& p, double u, double v,
                double texel, const std::array<Rgb, 4>& corners, double alpha) {
    // Colours are blended by position in the whole block, so a gradient runs across all the lines
    // rather than restarting at each glyph.
    auto corner = [&](int x, int y) {
        const double fx = b.w > 0 ? x / b.w : 0, fy = b.h > 0 ? y / b.h : 0;
        return vertexColor(cornerBlend(corners, fx, fy), alpha);
    };
    for (const TextBlock::Glyph& g : b.glyphs) {
        const double u0 = u + g.x * texel, u1 = u0 + g.w * texel;
        const double v0 = v + g.y * texel, v1 = v0 + b.lineH * texel;
        const int x1 = g.x + g.w, y1 = g.y + b.lineH;
        batch.quad({p.at(u0, v0), p.at(u1, v0), p.at(u1, v1), p.at(u0, v1)},
                   {corner(g.x, g.y), corner(x1, g.y), corner(x1, y1), corner(g.x, y1)},
                   {{{g.s0, 0}, {g.s1, 0}, {g.s1, b.t1}, {g.s0, b.t1}}});
    }
}

// The textures belong to the renderer as well, so it must still exist when this runs.
RingedTexts::~RingedTexts() {
    for (Entry& e : entries_)
        SDL_DestroyTexture(e.texture);
    for (auto& [_, a] : atlases_)
        if (a)
            SDL_FreeSurface(a);
}

SDL_Surface* RingedTexts::pixels(const PixelFace& face) {
    // A stored null counts as found, so a face whose image failed to load is not tried again.
    if (auto it = atlases_.find(face.name); it != atlases_.end())
        return it->second;
    SDL_Surface* a = nullptr;
    if (SDL_Surface* s = face.image.empty() ? nullptr : IMG_Load(face.image.c_str())) {
        // One fixed format lets composed() read each pixel as a single Uint32, whatever the image
        // file held.
        a = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
    }
    return atlases_.emplace(face.name, a).first->second;
}

SDL_Texture* RingedTexts::get(const TextBlock& b, const PixelFace& face,
                              const std::array<Rgb, 4>& colors, std::optional<Rgb> ring) {
    // The block's left, top and texel are not compared, so text that only moves or changes scale
    // keeps its texture.
    for (Entry& e : entries_)
        if (e.face == face.name && e.colors == colors && e.ring == ring && e.block.sameGlyphs(b)) {
            e.used = true;
            return e.texture;
        }
    SDL_Surface* atlas = pixels(face);
    if (!atlas)
        return nullptr;
    Entry e{.block = b, .face = face.name, .colors = colors, .ring = ring};
    e.texture = compose(e, atlas);
    // A failed texture is not stored, so the next call composes it again.
    if (!e.texture)
        return nullptr;
    entries_.push_back(std::move(e));
    return entries_.back().texture;
}

namespace {

// Source over destination, both ARGB with straight alpha.
Uint32 over(Uint32 dst, Rgb c, int a) {
    const int da = int(dst >> 24);
    // Half over half: a = 128 on da = 128 gives 128 + 63 = 191. The colours are then divided by
    // this sum, because straight alpha keeps them unweighted.
    const int outA = a + da * (255 - a) / 255;
    if (outA == 0)
        return 0;
    auto mix = [&](int src, int d) { return (src * a + d * da * (255 - a) / 255) / outA; };
    const int r = mix(c.r, int(dst >> 16 & 0xff)), g = mix(c.g, int(dst >> 8 & 0xff)),
              bl = mix(c.b, int(dst & 0xff));
    return Uint32(outA) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | Uint32(bl);
}

} // namespace

std::vector<Uint32> RingedTexts::composed(const Entry& e, SDL_Surface* atlas, bool ringed) {
    const TextBlock& b = e.block;
    const int w = width(b), h = height(b);
    std::vector<Uint32> out(size_t(w) * size_t(h), 0);
    if (SDL_MUSTLOCK(atlas) && SDL_LockSurface(atlas) != 0)
        return {};
    // Reads outside the atlas count as transparent. Rows are stepped in bytes by the pitch, which
    // may be more than four times the width.
    auto texel = [&](int x, int y) {
        return x < 0 || y < 0 || x >= atlas->w || y >= atlas->h
                   ? Uint32(0)
                   : static_cast<const Uint32*>(
                         static_cast<const void*>(static_cast<const Uint8*>(atlas->pixels) +
                                                  size_t(y) * size_t(atlas->pitch)))[x];
    };
    // The ink first, a font pixel out each way, then the glyphs over it.
    for (int pass = ringed ? 0 : 1; pass < 2; ++pass)
        for (const TextBlock::Glyph& g : b.glyphs)
            for (int y = 0; y < b.lineH; ++y)
                for (int x = 0; x < g.w; ++x) {
                    const Uint32 t = texel(g.cell + x, y);
                    const int a = int(t >> 24);
                    if (a == 0)
                        continue;
                    // The 1 is the picture's margin. It keeps the neighbours written in pass 0
                    // inside the buffer, from column 0 to extentW + 1.
                    const int tx = 1 + g.x + x, ty = 1 + g.y + y;
                    // Pass 0 finishes for all glyphs before any is coloured, or one glyph's ring
                    // would cover the edge of the glyph before it. It reads e.ring, so ringed may
                    // be true only when a ring is set.
                    if (pass == 0) {
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                if (dx != 0 || dy != 0) {
                                    Uint32& o = out[size_t(ty + dy) * size_t(w) + size_t(tx + dx)];
                                    o = over(o, *e.ring, a);
                                }
                        continue;
                    }
                    // The glyph's own colour tinted, as a vertex colour tints it.
                    const double fx = b.w > 0 ? (g.x + x + 0.5) / b.w : 0,
                                 fy = b.h > 0 ? (g.y + y + 0.5) / b.h : 0;
                    const Rgb c = cornerBlend(e.colors, fx, fy);
                    const Rgb tinted{uint8_t(c.r * int(t >> 16 & 0xff) / 255),
                                     uint8_t(c.g * int(t >> 8 & 0xff) / 255),
                                     uint8_t(c.b * int(t & 0xff) / 255)};
                    Uint32& o = out[size_t(ty) * size_t(w) + size_t(tx)];
                    o = over(o, tinted, a);
                }
    if (SDL_MUSTLOCK(atlas))
        SDL_UnlockSurface(atlas);
    return out;
}

SDL_Texture* RingedTexts::compose(const Entry& e, SDL_Surface* atlas) {
    const std::vector<Uint32> out = composed(e, atlas, e.ring.has_value());
    const int w = width(e.block), h = height(e.block);
    // The picture is at least 2 x 2, so empty pixels can only mean that the atlas could not be
    // locked.
    if (out.empty())
        return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t)
        return nullptr;
    SDL_UpdateTexture(t, nullptr, out.data(), w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

std::vector<Uint32> RingedTexts::turned(const TextBlock& b, const PixelFace& face,
                                        const std::array<Rgb, 4>& colors, Rgb ring, Turn how,
                                        TurnedCopies::Frame& frame) {
    SDL_Surface* atlas = pixels(face);
    if (!atlas)
        return {};
    const Entry e{.block = b, .face = face.name, .colors = colors, .ring = ring};
    // Composed without the ring, which is added after turning with a width measured in turned
    // pixels.
    const std::vector<Uint32> glyphs = composed(e, atlas, false);
    if (glyphs.empty())
        return {};
    how.src = {0, 0, width(b), height(b)};
    frame = TurnedCopies::frameOf(how);
    const int w = frame.w, h = frame.h;
    std::vector<Uint32> out(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int u = 0, v = 0;
            if (TurnedCopies::source(how, frame, x, y, u, v))
                out[size_t(y) * size_t(w) + size_t(x)] =
                    glyphs[size_t(v) * size_t(how.src.w) + size_t(u)];
        }
    // The ink under the turned glyphs, a font pixel out each way as the zoom
    // makes it.
    const int r = std::max(1, static_cast<int>(std::lround(std::min(how.sx, how.sy))));
    // A second buffer, so that the search below sees glyph alpha only and the ring does not grow
    // from itself.
    std::vector<Uint32> ringed(out.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int a = 0;
            // The strongest alpha in the square around the pixel becomes the ring's alpha; r = 2
            // looks at 5 x 5 pixels. The margin from frameOf() is wider than r, so the ring is not
            // cut off.
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h)
                        a = std::max(a, int(out[size_t(ny) * size_t(w) + size_t(nx)] >> 24));
                }
            Uint32& o = ringed[size_t(y) * size_t(w) + size_t(x)];
            if (a > 0)
                o = over(0, ring, a);
            const Uint32 g = out[size_t(y) * size_t(w) + size_t(x)];
            if (g >> 24)
                o = over(o, Rgb{uint8_t(g >> 16), uint8_t(g >> 8), uint8_t(g)}, int(g >> 24));
        }
    return ringed;
}

void RingedTexts::endFrame() {
    // Drawn entries are kept and their mark cleared. A text last drawn in frame 1 survives that
    // frame's call and is destroyed by the next, so a pointer from get() must not be held across
    // frames.
    std::erase_if(entries_, [](Entry& e) {
        if (e.used) {
            e.used = false;
            return false;
        }
        SDL_DestroyTexture(e.texture);
        return true;
    });
}

} // namespace md
