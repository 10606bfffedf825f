#include "platform/sdl/SdlRenderer.hpp"

#include "platform/sdl/SdlParticles.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace md {

int textPixel(double onScreen, int unit) {
    // Whole pixels of the room's view where a font pixel covers at least one of
    // them: text then fills its room alike at every window size, never more
    // than it was measured for (a little over is let through: the menu's
    // layout at 1.8 window pixels a unit keeps pixels of 2). Smaller text gets
    // whole window pixels, the nearest below its size.
    if (unit > 0) {
        const int c = static_cast<int>(std::floor(onScreen / unit + 0.15));
        if (c >= 1)
            return c * unit;
    }
    return std::max(1, static_cast<int>(std::floor(onScreen + 0.2)));
}

namespace {

bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && info.flags & SDL_RENDERER_SOFTWARE;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, Fonts& fonts)
    : r_(r), fonts_(fonts), sprites_(r), atlases_(r), ringed_(r), turned_(r, isSoftware(r)),
      batch_(r) {
    software_ = isSoftware(r);
}

SDL_Renderer* openWindowRenderer(SDL_Window* w, bool software) {
    // The software renderer's pixels go to the window system as they are: by
    // default SDL would upload them to a GL texture and draw that at every
    // present, a second pass over the window that, on a driver drawing on the
    // CPU, costs more than the paint.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = software ? nullptr : SDL_CreateRenderer(w, -1, 0);
    return r ? r : SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
}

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
        t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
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

bool SdlRenderer::paintGrid(const Canvas& canvas, const Screen& s, const Viewport& vp) {
    const auto& cmds = canvas.commands();
    if (std::none_of(cmds.begin(), cmds.end(), [](const DrawCmd& c) { return c.grid; }))
        return false;
    SDL_Texture* out = SDL_GetRenderTarget(r_);
    SDL_Texture* grid = texture(grid_, s.gridW, s.gridH, SDL_ScaleModeNearest);
    if (!grid || SDL_SetRenderTarget(r_, grid) != 0)
        return false;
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
    copiedByHand_ = vp.gridScale > 0 && software_ && !out && blowUpIntoWindow(s, vp);
    if (copiedByHand_)
        return true;
    SDL_SetRenderTarget(r_, out);
    SDL_RenderSetClipRect(r_, nullptr);
    const SDL_FRect dst{float(vp.offsetX), float(vp.offsetY), float(vp.width), float(vp.height)};
    return SDL_RenderCopyF(r_, picture, nullptr, &dst) == 0;
}

bool SdlRenderer::blowUpIntoWindow(const Screen& s, const Viewport& vp) {
    SDL_Window* win = SDL_RenderGetWindow(r_);
    SDL_Surface* surface = win ? SDL_GetWindowSurface(win) : nullptr;
    const int k = vp.gridScale, gw = s.gridW, gh = s.gridH;
    const int x0 = static_cast<int>(std::lround(vp.offsetX)),
              y0 = static_cast<int>(std::lround(vp.offsetY));
    if (!surface || surface->format->BytesPerPixel != 4 || x0 < 0 || y0 < 0 ||
        x0 + gw * k > surface->w || y0 + gh * k > surface->h)
        return false;
    // Reading the grid back runs the drawing queued for it, in the window's format.
    gridPixels_.resize(size_t(gw) * size_t(gh));
    if (SDL_RenderReadPixels(r_, nullptr, surface->format->format, gridPixels_.data(), gw * 4) != 0)
        return false;
    SDL_SetRenderTarget(r_, nullptr);
    SDL_RenderFlush(r_);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    // Each grid row is spread out once, then copied down k - 1 times.
    auto* base = static_cast<Uint8*>(surface->pixels);
    const size_t rowBytes = size_t(gw) * size_t(k) * 4;
    for (int gy = 0; gy < gh; ++gy) {
        Uint8* first = base + size_t(y0 + gy * k) * size_t(surface->pitch) + size_t(x0) * 4;
        auto* out = reinterpret_cast<Uint32*>(first);
        const Uint32* in = gridPixels_.data() + size_t(gy) * size_t(gw);
        for (int gx = 0; gx < gw; ++gx, out += k)
            std::fill_n(out, k, in[gx]);
        for (int r = 1; r < k; ++r)
            std::memcpy(first + size_t(r) * size_t(surface->pitch), first, rowBytes);
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return true;
}

void SdlRenderer::paint(const Canvas& canvas, double nominalW, double nominalH) {
    copiedByHand_ = false;
    const Target t = target();
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);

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
    // A whole-factor picture covers its rectangle exactly: only the bars need
    // clearing, which spares a pass over every pixel of the window.
    const bool covered = vp.gridScale > 0 && worldVisible && paintGrid(canvas, s, vp);
    if (covered) {
        const int right = worldClip.x + worldClip.w, bottom = worldClip.y + worldClip.h;
        const SDL_Rect bars[4] = {{0, 0, t.w, worldClip.y},
                                  {0, bottom, t.w, t.h - bottom},
                                  {0, worldClip.y, worldClip.x, worldClip.h},
                                  {right, worldClip.y, t.w - right, worldClip.h}};
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        for (const SDL_Rect& b : bars)
            if (b.w > 0 && b.h > 0)
                SDL_RenderFillRect(r_, &b);
    } else {
        SDL_RenderClear(r_);
        if (worldVisible)
            paintGrid(canvas, s, vp);
    }
    const ScreenMap gui = ScreenMap::gui(t.guiScale);

    for (const DrawCmd& c : canvas.commands()) {
        const bool world = c.space == Space::World;
        if ((world && !worldVisible) || (c.grid && c.kind != DrawCmd::Kind::Text) || invisible(c))
            continue;
        clip_ = world ? std::optional<SDL_Rect>(worldClip) : std::nullopt;
        command(canvas, c, world ? ScreenMap::world(vp, c.view) : gui);
    }
    batch_.flush();
    ringed_.endFrame();
    turned_.endFrame();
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

namespace {

// The room's own art (a panel, a button) drawn in whole pixels of its texts:
// an upright picture's scale is taken to the nearest whole number of them, and
// a turned one is turned at its own resolution. Where the layout's unit falls
// between window pixels, or a button stands at 1.5 of it, that is a little
// larger or smaller than asked.
// False, and out untouched, where the art is drawn as asked.
bool inRoomPixels(const DrawCmd& c, const Sprite& s, const ScreenMap& m, DrawCmd& out) {
    const double a = std::fabs(c.yscale);
    if (c.grid || m.unit <= 0 || c.pixelScale > 0 || a == 0 || std::fabs(c.xscale) != a)
        return false;
    const double onScreen = a * m.ky / s.density; // window pixels a picture pixel
    const long whole = std::max(1L, std::lround(onScreen / m.unit)) * m.unit;
    out = c;
    const double k = double(whole) / onScreen;
    out.xscale *= k, out.yscale *= k;
    // About the frame's middle, so that a button hung from a corner stays
    // centred on the box it is hit in.
    const double u = (s.width / 2.0 - s.originX) * c.xscale * (1 - k),
                 v = (s.height / 2.0 - s.originY) * c.yscale * (1 - k);
    const double rad = c.rotation * std::numbers::pi / 180;
    out.x += u * std::cos(rad) + v * std::sin(rad);
    out.y += -u * std::sin(rad) + v * std::cos(rad);
    if (c.rotation != 0)
        out.pixelScale = std::fabs(out.yscale);
    return true;
}

} // namespace

void SdlRenderer::sprite(const DrawCmd& asked, const ScreenMap& m) {
    if (!asked.sprite)
        return;
    const Sprite& s = *asked.sprite;
    SDL_Texture* tex = sprites_.get(s);
    if (!tex)
        return;
    DrawCmd adjusted;
    const DrawCmd& c = inRoomPixels(asked, s, m, adjusted) ? adjusted : asked;
    // On the grid, or in a whole-factor picture, a sprite's anchor lands on a
    // whole pixel, so its texels map evenly instead of doubling a row or a
    // column wherever a half falls. Art whose pixels are whole pixels of the
    // room's texts (or are made so, turned at its own resolution) goes on their
    // grid; other art (a record's badge, stretched along its text) keeps to
    // whole window pixels, the nearest to where it is asked for.
    auto whole = [&](double scale) {
        const double n = std::fabs(scale) * m.ky / s.density / std::max(1, m.unit);
        return std::fabs(n - std::round(n)) < 1e-6 && n > 0.5;
    };
    const bool uiWhole = !c.grid && m.unit > 0 && whole(c.xscale) && whole(c.yscale);
    ScreenMap snapped = m;
    if (c.grid || m.unit > 0)
        snapped = !c.grid && (c.pixelScale > 0 || uiWhole)
                      ? m.snappedAt(c.x, c.y)
                      : ScreenMap{m.ox, m.oy, m.kx, m.ky}.snappedAt(c.x, c.y);
    // The software renderer's textured triangles let an edge slip a pixel: such
    // art is enlarged by hand there, as turned art is.
    DrawCmd byHand;
    if (uiWhole && software_ && c.pixelScale <= 0 && std::fabs(c.xscale) == std::fabs(c.yscale)) {
        byHand = c;
        byHand.pixelScale = std::fabs(c.yscale);
    }
    const DrawCmd& d = byHand.sprite ? byHand : c;
    const double reach = s.margin; // the picture past the frame, frame pixels
    if (d.pixelScale > 0 && !d.grid &&
        (byHand.sprite || d.rotation != 0 || d.xscale != d.pixelScale ||
         d.yscale != d.pixelScale)) {
        int texW = 0, texH = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
        const int frameW = texW / std::max(1, s.frames);
        Turn t;
        t.texture = tex;
        t.src = {frameW * static_cast<int>(c.frame), 0, frameW, texH};
        t.pivotX = (s.originX + reach) * s.density, t.pivotY = (s.originY + reach) * s.density;
        t.sx = d.xscale / d.pixelScale, t.sy = d.yscale / d.pixelScale;
        t.degrees = d.rotation;
        t.enlarge = textPixel(d.pixelScale * m.ky / s.density, m.unit);
        t.at = snapped.at(c.x, c.y);
        t.mod = vertexColor(c.colors[0], c.alpha);
        t.blend = blend_ == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        batch_.flush();
        if (turned_.draw(t, clip_ ? &*clip_ : nullptr))
            return;
    }
    const Placement p(c, snapped);
    const double u0 = -s.originX - reach, u1 = s.width - s.originX + reach;
    const double v0 = -s.originY - reach, v1 = s.height - s.originY + reach;
    const int f = static_cast<int>(c.frame);
    const float t0 = float(f) / float(s.frames), t1 = float(f + 1) / float(s.frames);
    const SDL_Color col = vertexColor(c.colors[0], c.alpha);
    batch_.use(tex, blend_, clip_);
    batch_.quad({p.at(u0, v0), p.at(u1, v0), p.at(u1, v1), p.at(u0, v1)}, {col, col, col, col},
                {{{t0, 0}, {t1, 0}, {t1, 1}, {t0, 1}}});
}

void SdlRenderer::text(const DrawCmd& c, const ScreenMap& m) {
    if (c.text.empty() || c.yscale == 0)
        return;
    const PixelFace& face = fonts_.face(c.asset);
    const SdlFontAtlases::Atlas& atlas = atlases_.get(face);
    if (!atlas.texture || atlas.w <= 0)
        return;
    // Ringed text is composed and enlarged by a whole factor, turned or not.
    if (c.ring && turnedText(c, m))
        return;
    // Grid text keeps to window pixels: it moves and grows with the art.
    const int k =
        textPixel(fonts_.pixel(c.asset) * std::fabs(c.yscale) * m.ky, c.grid ? 0 : m.unit);
    const double texel = k / (std::fabs(c.yscale) * m.ky); // local units per font pixel
    const TextBlock b = layoutText(fonts_, face, atlas.w, atlas.h, c, texel);

    // The anchor on the grid of the text's pixels, so every font pixel covers
    // whole ones and lines up with the panels'. Grid text has pixels of its own
    // size (half the world's on the results): their grid starts where the
    // picture does, so a shadow never stands a fraction of one aside.
    const ScreenMap snapped =
        c.grid ? ScreenMap{m.ox, m.oy, m.kx, m.ky, k, m.gx, m.gy}.snappedAt(c.x, c.y)
               : m.snappedAt(c.x, c.y);
    const Placement p(c, snapped);
    // Upright texts in whole text pixels (the room's own, and grid text on its
    // own grid) are composed too: SDL's software renderer lets a textured
    // triangle's edge slip a pixel, which would put a font pixel off the grid.
    const bool composedText =
        c.ring || (c.rotation == 0 && (c.grid || (m.unit > 0 && k % m.unit == 0)));
    if (composedText) {
        SDL_Texture* t =
            c.xscale > 0 && c.yscale > 0 ? ringed_.get(b, face, c.colors, c.ring) : nullptr;
        if (t) {
            // SDL's own turned copy: the software renderer's textured triangles
            // stretch a small texture by a texel across its width.
            const float sx = float(c.xscale * snapped.kx), sy = float(c.yscale * snapped.ky);
            const SDL_FPoint anchor = snapped.at(c.x, c.y);
            const float u0 = float(b.left - texel), v0 = float(b.top - texel);
            SDL_FRect dst{anchor.x + u0 * sx, anchor.y + v0 * sy,
                          float(RingedTexts::width(b) * texel) * sx,
                          float(RingedTexts::height(b) * texel) * sy};
            if (c.rotation == 0 && c.xscale == c.yscale) {
                // Whole pixels each way, so no texel is copied a pixel wider.
                dst.x = std::round(dst.x), dst.y = std::round(dst.y);
                dst.w = float(RingedTexts::width(b) * k), dst.h = float(RingedTexts::height(b) * k);
            }
            const SDL_FPoint centre{-u0 * sx, -v0 * sy};
            batch_.flush();
            SDL_RenderSetClipRect(r_, clip_ ? &*clip_ : nullptr);
            SDL_SetTextureBlendMode(t, blend_ == Blend::Additive ? SDL_BLENDMODE_ADD
                                                                 : SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(t, vertexColor(kWhite, c.alpha).a);
            SDL_RenderCopyExF(r_, t, nullptr, &dst, -c.rotation, &centre, SDL_FLIP_NONE);
            return;
        }
    }
    if (c.ring) {
        // No texture for it: the ring as eight copies.
        batch_.use(atlas.texture, blend_, clip_);
        const std::array<Rgb, 4> ink{*c.ring, *c.ring, *c.ring, *c.ring};
        const double rx = texel, ry = texel;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    glyphQuads(batch_, b, p, b.left + dx * rx, b.top + dy * ry, texel, ink,
                               c.alpha);
    }
    batch_.use(atlas.texture, blend_, clip_);
    glyphQuads(batch_, b, p, b.left, b.top, texel, c.colors, c.alpha);
}

bool SdlRenderer::turnedText(const DrawCmd& c, const ScreenMap& m) {
    if (c.xscale <= 0 || c.yscale <= 0)
        return false;
    const PixelFace& face = fonts_.face(c.asset);
    const SdlFontAtlases::Atlas& atlas = atlases_.get(face);
    // Laid out at rest, a texel a font pixel; the zoom and the tilt are the
    // turned copy's. A font pixel is a whole number of the view's pixels, so
    // that the run's HUD and the world share one pixel size.
    const int k = textPixel(fonts_.pixel(c.asset) * m.ky, m.unit);
    const double texel = k / m.ky;
    DrawCmd rest = c;
    rest.xscale = rest.yscale = 1;
    rest.rotation = 0;
    const TextBlock b = layoutText(fonts_, face, atlas.w, atlas.h, rest, texel);
    const ScreenMap snapped = m.snappedAt(c.x, c.y);
    Turn t;
    t.pivotX = 1 - b.left / texel, t.pivotY = 1 - b.top / texel;
    t.sx = c.xscale, t.sy = c.yscale;
    t.degrees = c.rotation;
    t.enlarge = k;
    t.at = snapped.at(c.x, c.y);
    t.mod = vertexColor(kWhite, c.alpha);
    t.blend = blend_ == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    TurnedCopies::Frame f;
    const std::vector<Uint32> px = ringed_.turned(b, face, c.colors, *c.ring, t, f);
    if (px.empty())
        return false;
    batch_.flush();
    return turned_.put(px, f, t, clip_ ? &*clip_ : nullptr);
}

} // namespace md
