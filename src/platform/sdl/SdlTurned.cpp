/*
 * Turns and scales part of a texture on the CPU, then uploads the result and copies it out
 * enlarged by a whole factor. Drawing fetches the source texels, sizes a frame around the turned
 * corners, fills it by looking up one source texel per pixel, and hands it to the same output step
 * that takes pictures turned elsewhere. Source texels are kept by texture and rectangle, so later
 * changes to a texture's contents are not seen. Upload textures are taken in turn from a pool that
 * starts over when the frame ends.
 */
#include "platform/sdl/SdlTurned.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace md {

TurnedCopies::~TurnedCopies() {
    for (auto* pool : {&targets_, &uploads_})
        for (Target& t : *pool)
            if (t.texture)
                SDL_DestroyTexture(t.texture);
}

TurnedCopies::Frame TurnedCopies::frameOf(const Turn& t) {
    const double w = t.src.w * std::fabs(t.sx), h = t.src.h * std::fabs(t.sy);
    // Distance from the scaled picture's left edge to the pivot. Mirroring swaps the sides: width
    // 10, pivot 3 and scale -2 give (10 - 3) * 2 = 14, not 6.
    const double px = (t.sx < 0 ? t.src.w - t.pivotX : t.pivotX) * std::fabs(t.sx);
    const double py = (t.sy < 0 ? t.src.h - t.pivotY : t.pivotY) * std::fabs(t.sy);
    const double a = t.degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    // Starting at 0 keeps the pivot inside the frame even when it lies outside the source.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& [u, v] :
         {std::pair{-px, -py}, {w - px, -py}, {w - px, h - py}, {-px, h - py}}) {
        // Counter-clockwise on a screen whose y runs down.
        const double x = u * c + v * s, y = -u * s + v * c;
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    Frame f;
    // Room round it for the edge texels the sampling may reach, and a ring.
    const int m = 1 + static_cast<int>(std::ceil(std::max(std::fabs(t.sx), std::fabs(t.sy))));
    // The pivot falls on a whole pixel so that the copy can be placed exactly. Width 10, pivot 5,
    // scale 1 and no turn give m = 2, pivotX = 7 and w = 7 + 5 + 2 = 14.
    f.pivotX = static_cast<int>(std::ceil(-x0)) + m;
    f.pivotY = static_cast<int>(std::ceil(-y0)) + m;
    f.w = f.pivotX + static_cast<int>(std::ceil(x1)) + m;
    f.h = f.pivotY + static_cast<int>(std::ceil(y1)) + m;
    return f;
}

bool TurnedCopies::source(const Turn& t, const Frame& f, int x, int y, int& u, int& v) {
    const double a = t.degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    const double dx = x + 0.5 - f.pivotX, dy = y + 0.5 - f.pivotY;
    // Undoes the turn, then the scale, so neither scale may be 0. Unturned at scale 2 with pivotX
    // 5 and f.pivotX 13, pixels 13 and 14 give 5.25 and 5.75, both texel 5.
    const double su = t.pivotX + (dx * c - dy * s) / t.sx;
    const double sv = t.pivotY + (dx * s + dy * c) / t.sy;
    // Floor, not a plain cast: -0.3 must become -1 and be refused, where a cast would make it
    // texel 0.
    u = static_cast<int>(std::floor(su));
    v = static_cast<int>(std::floor(sv));
    return u >= 0 && v >= 0 && u < t.src.w && v < t.src.h;
}

SDL_Texture* TurnedCopies::target(int w, int h) {
    // Sizes in steps, so that a pulsing picture keeps its target.
    const int tw = (w + 31) / 32 * 32, th = (h + 31) / 32 * 32;
    if (next_ == targets_.size())
        targets_.push_back({});
    Target& t = targets_[next_++];
    if (t.texture && (t.w < tw || t.h < th)) {
        SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
    }
    if (!t.texture) {
        // Neither side shrinks: a 64 x 32 texture asked for 32 x 64 is replaced by 64 x 64.
        // Callers therefore address only the part they asked for.
        t.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      std::max(tw, t.w), std::max(th, t.h));
        if (!t.texture)
            return nullptr;
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
        SDL_QueryTexture(t.texture, nullptr, nullptr, &t.w, &t.h);
    }
    return t.texture;
}

const std::vector<Uint32>* TurnedCopies::texels(const Turn& t) {
    const Key key{t.texture, t.src.x, t.src.y, t.src.w, t.src.h};
    if (auto it = sources_.find(key); it != sources_.end())
        return &it->second;
    // Read once: the texture's own texels, copied one to one into a target.
    SDL_Texture* out = SDL_GetRenderTarget(r_);
    SDL_Texture* scratch = target(t.src.w, t.src.h);
    // target() moves next_ on even when it fails, so this comes before the check.
    --next_; // the scratch is free again at once
    if (!scratch || SDL_SetRenderTarget(r_, scratch) != 0)
        return nullptr;
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(r_);
    SDL_BlendMode blend{};
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(t.texture, &blend);
    SDL_GetTextureColorMod(t.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(t.texture, &a);
    // Blending and tints are switched off so that the raw texels are read, alpha included. The
    // tint is applied when the turned picture is copied out.
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    const SDL_Rect whole{0, 0, t.src.w, t.src.h};
    std::vector<Uint32> px(size_t(t.src.w) * size_t(t.src.h));
    const bool ok =
        SDL_RenderCopy(r_, t.texture, &t.src, &whole) == 0 &&
        SDL_RenderReadPixels(r_, &whole, SDL_PIXELFORMAT_ARGB8888, px.data(), t.src.w * 4) == 0;
    // Put back before ok is looked at, so a failed read leaves the texture and the render target
    // as they were too.
    SDL_SetTextureBlendMode(t.texture, blend);
    SDL_SetTextureColorMod(t.texture, r, g, b);
    SDL_SetTextureAlphaMod(t.texture, a);
    SDL_SetRenderTarget(r_, out);
    if (!ok)
        return nullptr;
    // Map nodes stay where they are, so the returned pointer outlasts later insertions. Failures
    // are not stored and are tried again.
    return &sources_.emplace(key, std::move(px)).first->second;
}

std::vector<Uint32> TurnedCopies::turn(const std::vector<Uint32>& src, const Turn& t,
                                       const Frame& f) {
    std::vector<Uint32> out(size_t(f.w) * size_t(f.h), 0);
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            int u = 0, v = 0;
            if (source(t, f, x, y, u, v))
                out[size_t(y) * size_t(f.w) + size_t(x)] =
                    src[size_t(v) * size_t(t.src.w) + size_t(u)];
        }
    return out;
}

bool TurnedCopies::draw(const Turn& t, const SDL_Rect* clip) {
    // source() divides by both scales, so a zero is turned away here.
    if (!t.texture || t.src.w <= 0 || t.src.h <= 0 || t.sx == 0 || t.sy == 0 || t.enlarge < 1)
        return false;
    // Turned on the CPU, so that every renderer shows the same pixels.
    const std::vector<Uint32>* src = texels(t);
    if (!src)
        return false;
    const Frame f = frameOf(t);
    return put(turn(*src, t, f), f, t, clip);
}

bool TurnedCopies::copyOut(SDL_Texture* small, const Frame& f, const Turn& t) {
    SDL_SetTextureBlendMode(small, t.blend);
    SDL_SetTextureColorMod(small, t.mod.r, t.mod.g, t.mod.b);
    SDL_SetTextureAlphaMod(small, t.mod.a);
    const int e = t.enlarge;
    const SDL_Rect part{0, 0, f.w, f.h};
    // The rounded landing point less the enlarged pivot: at.x = 100.4, pivotX = 7 and e = 3 give
    // 100 - 21 = 79.
    const SDL_Rect where{static_cast<int>(std::lround(t.at.x)) - f.pivotX * e,
                         static_cast<int>(std::lround(t.at.y)) - f.pivotY * e, f.w * e, f.h * e};
    return SDL_RenderCopy(r_, small, &part, &where) == 0;
}

SDL_Texture* TurnedCopies::upload(const std::vector<Uint32>& pixels, int w, int h) {
    const int tw = (w + 31) / 32 * 32, th = (h + 31) / 32 * 32;
    if (nextUpload_ == uploads_.size())
        uploads_.push_back({});
    Target& u = uploads_[nextUpload_++];
    if (u.texture && (u.w < tw || u.h < th)) {
        SDL_DestroyTexture(u.texture);
        u.texture = nullptr;
    }
    if (!u.texture) {
        u.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      std::max(tw, u.w), std::max(th, u.h));
        if (!u.texture)
            return nullptr;
        SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeNearest);
        SDL_QueryTexture(u.texture, nullptr, nullptr, &u.w, &u.h);
    }
    // Only this part is overwritten; the rest of a reused texture may hold an older picture, so
    // the copy must name the same part.
    const SDL_Rect part{0, 0, w, h};
    return SDL_UpdateTexture(u.texture, &part, pixels.data(), w * 4) == 0 ? u.texture : nullptr;
}

bool TurnedCopies::putEnlarged(const std::vector<Uint32>& pixels, const Frame& f, const Turn& t) {
    const int e = t.enlarge, w = f.w * e, h = f.h * e;
    // Kept between calls to reuse its memory. Old values need no clearing, since the loops write
    // every pixel.
    big_.resize(size_t(w) * size_t(h));
    for (int y = 0; y < f.h; ++y) {
        Uint32* row = big_.data() + size_t(y) * size_t(e) * size_t(w);
        const Uint32* in = pixels.data() + size_t(y) * size_t(f.w);
        // With e = 3 a row A B becomes AAABBB, and the loop after it repeats that row twice more.
        for (int x = 0; x < f.w; ++x)
            std::fill_n(row + size_t(x) * size_t(e), e, in[x]);
        for (int r = 1; r < e; ++r)
            std::copy_n(row, w, row + size_t(r) * size_t(w));
    }
    SDL_Texture* tex = upload(big_, w, h);
    if (!tex)
        return false;
    SDL_SetTextureBlendMode(tex, t.blend);
    SDL_SetTextureColorMod(tex, t.mod.r, t.mod.g, t.mod.b);
    SDL_SetTextureAlphaMod(tex, t.mod.a);
    const SDL_Rect part{0, 0, w, h};
    const SDL_Rect where{static_cast<int>(std::lround(t.at.x)) - f.pivotX * e,
                         static_cast<int>(std::lround(t.at.y)) - f.pivotY * e, w, h};
    return SDL_RenderCopy(r_, tex, &part, &where) == 0;
}

bool TurnedCopies::put(const std::vector<Uint32>& pixels, const Frame& f, const Turn& t,
                       const SDL_Rect* clip) {
    // The size check also refuses the empty result of a failed turn, before the upload could read
    // past its end.
    if (f.w <= 0 || f.h <= 0 || pixels.size() != size_t(f.w) * size_t(f.h) || t.enlarge < 1)
        return false;
    // Set after texels() has finished with its own target and clip; a null clip turns clipping
    // off.
    SDL_RenderSetClipRect(r_, clip);
    if (software_)
        return putEnlarged(pixels, f, t);
    SDL_Texture* tex = upload(pixels, f.w, f.h);
    return tex && copyOut(tex, f, t);
}

} // namespace md
