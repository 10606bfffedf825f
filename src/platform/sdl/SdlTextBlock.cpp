#include "platform/sdl/SdlTextBlock.hpp"

#include <algorithm>
#include <cmath>

namespace md {

namespace {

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
        auto x = static_cast<int>(std::lround(
            (whole(alignShift(c.halign, face.width(codes[i]) * texel)) - b.left) / texel));
        const auto y =
            static_cast<int>(std::lround((whole(b.top + step * double(i)) - b.top) / texel));
        for (char32_t ch : codes[i]) {
            const PixelFace::Glyph& g = face.glyph(ch);
            if (g.width > 0 && ch != U' ') {
                b.glyphs.push_back({x, y, g.width, float(g.x) / float(atlasW),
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

RingedTexts::~RingedTexts() {
    for (Entry& e : entries_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
}

SDL_Texture* RingedTexts::get(const TextBlock& b, SDL_Texture* atlas,
                              const std::array<Rgb, 4>& colors, Rgb ring, GeometryBatch& batch) {
    for (Entry& e : entries_)
        if (e.atlas == atlas && e.colors == colors && e.ring == ring && e.block.sameGlyphs(b)) {
            e.used = true;
            return e.texture;
        }
    Entry e{.block = b, .atlas = atlas, .colors = colors, .ring = ring};
    e.texture = compose(e, batch);
    if (!e.texture)
        return nullptr;
    entries_.push_back(std::move(e));
    return entries_.back().texture;
}

SDL_Texture* RingedTexts::compose(const Entry& e, GeometryBatch& batch) {
    const TextBlock& b = e.block;
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       b.extentW + 2, b.extentH + 2);
    if (!t)
        return nullptr;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    batch.flush();
    SDL_Texture* out = SDL_GetRenderTarget(r_);
    Uint8 cr = 0, cg = 0, cb = 0, ca = 0;
    SDL_GetRenderDrawColor(r_, &cr, &cg, &cb, &ca);
    if (SDL_SetRenderTarget(r_, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    // One texel a font pixel, the block one texel in from the top left.
    const Placement p(0, 0, 1, 1, 0, ScreenMap{});
    const std::array<Rgb, 4> ink{e.ring, e.ring, e.ring, e.ring};
    batch.use(e.atlas, Blend::Normal, std::nullopt);
    for (int dy = 0; dy <= 2; ++dy)
        for (int dx = 0; dx <= 2; ++dx)
            if (dx != 1 || dy != 1)
                glyphQuads(batch, b, p, dx, dy, 1, ink, 1);
    glyphQuads(batch, b, p, 1, 1, 1, e.colors, 1);
    batch.flush();
    SDL_SetRenderTarget(r_, out);
    SDL_SetRenderDrawColor(r_, cr, cg, cb, ca);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void RingedTexts::endFrame() {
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
