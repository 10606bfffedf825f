#include "platform/sdl/SdlRenderer.hpp"

#include "platform/sdl/SdlParticles.hpp"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace md {

namespace {

// Past this a glyph is bigger than any screen; larger text is stretched instead.
constexpr int kMaxTextPixels = 512;

double alignShift(HAlign a, double width) {
    return a == HAlign::Left ? 0 : a == HAlign::Center ? -width / 2 : -width;
}
double alignShift(VAlign a, double height) {
    return a == VAlign::Top ? 0 : a == VAlign::Middle ? -height / 2 : -height;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, Fonts& fonts)
    : r_(r), fonts_(fonts), sprites_(r), text_(r, fonts), batch_(r) {}

SdlRenderer::Target SdlRenderer::target() const {
    Target t;
    if (SDL_Texture* tex = SDL_GetRenderTarget(r_)) {
        SDL_QueryTexture(tex, nullptr, nullptr, &t.w, &t.h);
        return t;
    }
    SDL_GetRendererOutputSize(r_, &t.w, &t.h);
    // High-DPI: the drawable has more pixels than the window has coordinates.
    if (SDL_Window* win = SDL_RenderGetWindow(r_)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win, &ww, &wh);
        if (ww > 0)
            t.guiScale = double(t.w) / ww;
    }
    return t;
}

void SdlRenderer::present(const Canvas& canvas, double nominalW, double nominalH) {
    paint(canvas, nominalW, nominalH);
    SDL_RenderPresent(r_);
}

SdlRenderer::~SdlRenderer() {
    for (SDL_Texture* t : {grid_, upscaled_})
        if (t)
            SDL_DestroyTexture(t);
}

SDL_Texture* SdlRenderer::texture(SDL_Texture*& t, int w, int h, SDL_ScaleMode mode) {
    int tw = 0, th = 0;
    if (t && (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0 || tw != w || th != h)) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (!t) {
        t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (t)
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    }
    if (t)
        SDL_SetTextureScaleMode(t, mode);
    return t;
}

namespace {

bool invisible(const DrawCmd& c) {
    // Particles carry their opacity per quad; everything else fades as one.
    return c.kind != DrawCmd::Kind::Quads && vertexColor(kBlack, c.alpha).a == 0;
}

// Grid pixels per world unit: the view's width spans the grid's.
ScreenMap gridMap(const Screen& s, const View& v) {
    ScreenMap m;
    m.kx = s.gridW / v.width;
    m.ky = s.gridH / v.height;
    m.ox = -v.left * m.kx;
    m.oy = -v.top * m.ky;
    return m;
}

} // namespace

void SdlRenderer::paintGrid(const Canvas& canvas, const Screen& s, const Viewport& vp) {
    const auto& cmds = canvas.commands();
    if (std::none_of(cmds.begin(), cmds.end(), [](const DrawCmd& c) { return c.grid; }))
        return;
    SDL_Texture* out = SDL_GetRenderTarget(r_);
    SDL_Texture* grid = texture(grid_, s.gridW, s.gridH, SDL_ScaleModeNearest);
    if (!grid || SDL_SetRenderTarget(r_, grid) != 0)
        return;
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    clip_.reset();
    for (const DrawCmd& c : cmds)
        if (c.grid && c.kind != DrawCmd::Kind::Text && !invisible(c))
            command(canvas, c, gridMap(s, c.view));
    batch_.flush();

    // Whole factors copy pixels as they are; a sharp fit first blows the grid up
    // by the whole factor just above the fit, then filters it down once.
    SDL_Texture* picture = grid;
    if (vp.gridScale == 0) {
        const int up = std::max(
            1, static_cast<int>(std::ceil(std::max(vp.width / s.gridW, vp.height / s.gridH))));
        SDL_Texture* big = texture(upscaled_, s.gridW * up, s.gridH * up, SDL_ScaleModeLinear);
        if (big && SDL_SetRenderTarget(r_, big) == 0) {
            SDL_RenderSetClipRect(r_, nullptr);
            SDL_RenderCopy(r_, grid, nullptr, nullptr);
            picture = big;
        }
    }
    SDL_SetRenderTarget(r_, out);
    SDL_RenderSetClipRect(r_, nullptr);
    const SDL_FRect dst{float(vp.offsetX), float(vp.offsetY), float(vp.width), float(vp.height)};
    SDL_RenderCopyF(r_, picture, nullptr, &dst);
}

void SdlRenderer::paint(const Canvas& canvas, double nominalW, double nominalH) {
    const Target t = target();
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);

    Screen s;
    s.viewW = nominalW;
    s.viewH = nominalH;
    s.scaling = canvas.scaling();
    const Viewport vp = Viewport::place(s, t.w, t.h);
    const int cx = static_cast<int>(std::lround(vp.offsetX));
    const int cy = static_cast<int>(std::lround(vp.offsetY));
    const SDL_Rect worldClip{cx, cy, static_cast<int>(std::lround(vp.offsetX + vp.width)) - cx,
                             static_cast<int>(std::lround(vp.offsetY + vp.height)) - cy};
    const bool worldVisible = worldClip.w > 0 && worldClip.h > 0;
    if (worldVisible)
        paintGrid(canvas, s, vp);
    const ScreenMap gui = ScreenMap::gui(t.guiScale);

    for (const DrawCmd& c : canvas.commands()) {
        const bool world = c.space == Space::World;
        if ((world && !worldVisible) || (c.grid && c.kind != DrawCmd::Kind::Text) || invisible(c))
            continue;
        clip_ = world ? std::optional<SDL_Rect>(worldClip) : std::nullopt;
        command(canvas, c, world ? ScreenMap::world(vp, c.view) : gui);
    }
    batch_.flush();
    text_.endFrame();
}

void SdlRenderer::command(const Canvas& canvas, const DrawCmd& c, const ScreenMap& m) {
    blend_ = c.blend;
    switch (c.kind) {
    case DrawCmd::Kind::Sprite:
        sprite(c, m);
        break;
    case DrawCmd::Kind::Text:
        text(c, m);
        break;
    case DrawCmd::Kind::Rect:
        batch_.use(nullptr, blend_, clip_);
        c.outline ? outlineRect(batch_, m, c) : fillRect(batch_, m, c);
        break;
    case DrawCmd::Kind::Line:
        batch_.use(nullptr, blend_, clip_);
        thickLine(batch_, m, c);
        break;
    case DrawCmd::Kind::Circle:
        batch_.use(nullptr, blend_, clip_);
        circle(batch_, m, c);
        break;
    case DrawCmd::Kind::Quads:
        if (c.sprite)
            paintQuads(batch_, m, sprites_.get(*c.sprite), blend_, clip_, *c.sprite,
                       canvas.quads(c));
        break;
    }
}

void SdlRenderer::sprite(const DrawCmd& c, const ScreenMap& m) {
    if (!c.sprite)
        return;
    const Sprite& s = *c.sprite;
    SDL_Texture* tex = sprites_.get(s);
    if (!tex)
        return;
    // On the grid a sprite's anchor lands on a whole pixel, so its texels map one
    // to one instead of doubling a row or a column wherever a half falls.
    ScreenMap snapped = m;
    if (c.grid) {
        const SDL_FPoint a = m.at(c.x, c.y);
        snapped.ox += std::round(a.x) - a.x;
        snapped.oy += std::round(a.y) - a.y;
    }
    const Placement p(c, snapped);
    const double u0 = -s.originX, u1 = s.width - s.originX;
    const double v0 = -s.originY, v1 = s.height - s.originY;
    const int f = static_cast<int>(c.frame);
    const float t0 = float(f) / float(s.frames), t1 = float(f + 1) / float(s.frames);
    const SDL_Color col = vertexColor(c.colors[0], c.alpha);
    batch_.use(tex, blend_, clip_);
    batch_.quad({p.at(u0, v0), p.at(u1, v0), p.at(u1, v1), p.at(u0, v1)}, {col, col, col, col},
                {{{t0, 0}, {t1, 0}, {t1, 1}, {t0, 1}}});
}

void SdlRenderer::text(const DrawCmd& c, const ScreenMap& m) {
    if (c.text.empty())
        return;
    const double size = fonts_.size(c.asset);
    // Rasterised at the size it has on the output, so small fonts in a zoomed
    // view stay crisp.
    const double onScreen = size * std::fabs(c.yscale) * m.ky;
    const int px = std::clamp(static_cast<int>(std::lround(onScreen)), 1, kMaxTextPixels);
    TTF_Font* font = fonts_.open(c.asset, px);
    if (!font)
        return;
    const SdlTextCache::Layout& layout = text_.layout(c.asset, c.text, c.wrap);
    if (layout.lines.empty())
        return;
    const double texel = size / px; // local units per texture pixel
    const double step = c.lineSep > 0 ? c.lineSep : layout.lineHeight;

    double blockW = 0;
    for (const std::string& s : layout.lines)
        blockW = std::max(blockW, text_.line(font, s).w * texel);
    const double blockH = step * double(layout.lines.size() - 1) + layout.lineHeight;
    const double left = alignShift(c.halign, blockW), top = alignShift(c.valign, blockH);

    const Placement p(c, m);
    auto corner = [&](double u, double v) {
        const double fx = blockW > 0 ? (u - left) / blockW : 0;
        const double fy = blockH > 0 ? (v - top) / blockH : 0;
        return vertexColor(cornerBlend(c.colors, fx, fy), c.alpha);
    };
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const SdlTextCache::Line& l = text_.line(font, layout.lines[i]);
        if (!l.texture)
            continue;
        const double w = l.w * texel, h = l.h * texel;
        const double u0 = alignShift(c.halign, w), v0 = top + step * double(i);
        const double u1 = u0 + w, v1 = v0 + h;
        batch_.use(l.texture, blend_, clip_);
        batch_.quad({p.at(u0, v0), p.at(u1, v0), p.at(u1, v1), p.at(u0, v1)},
                    {corner(u0, v0), corner(u1, v0), corner(u1, v1), corner(u0, v1)},
                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    }
}

} // namespace md
