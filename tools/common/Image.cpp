/*
 * Composites, cuts and scales pictures in memory, and moves them to and from PNG files through SDL
 * surfaces. The pixel loops lean on the bounds checks in at, set and blend rather than clipping
 * for themselves. Both PNG writers share one save helper, and checkPng builds on loadPng, so
 * pixels are compared in the same RGBA layout whatever the file stored.
 */
#include "common/Image.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>

namespace tools {

void Image::blend(int x, int y, Rgba c) {
    if (!inside(x, y) || c.a == 0)
        return;
    Rgba& d = px[size_t(y) * w + x];
    // An opaque source or a clear destination needs no mixing, so the colour is copied without
    // rounding.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    const double sa = c.a / 255.0, da = d.a / 255.0;
    // Never zero here, since c.a is above zero, so the division in ch is valid. For example, 200
    // at alpha 128 over an opaque 100 gives oa = 1 and about 150.2, stored as 150.
    const double oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t dd) {
        return uint8_t(std::clamp((s * sa + dd * da * (1 - sa)) / oa + 0.5, 0.0, 255.0));
    };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(std::clamp(oa * 255 + 0.5, 0.0, 255.0))};
}

void Image::draw(const Image& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            blend(x + i, y + j, src.at(i, j));
}

// Parts of the rectangle outside the picture come out clear.
Image Image::crop(int x, int y, int cw, int ch) const {
    Image out(cw, ch);
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i)
            out.set(i, j, at(x + i, y + j));
    return out;
}

Image strip(const std::vector<Image>& frames) {
    if (frames.empty())
        return {};
    // The first frame sets the cell size: a smaller frame leaves clear pixels in its cell, a
    // larger one is cut off.
    const int fw = frames[0].w, fh = frames[0].h;
    Image out(fw * int(frames.size()), fh);
    for (size_t f = 0; f < frames.size(); ++f)
        for (int j = 0; j < fh; ++j)
            for (int i = 0; i < fw; ++i)
                out.set(int(f) * fw + i, j, frames[f].at(i, j));
    return out;
}

Image enlarged(const Image& img, int factor) {
    Image out(img.w * factor, img.h * factor);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.set(x, y, img.at(x / factor, y / factor));
    return out;
}

namespace {

// The surface borrows the bytes, so they must outlive it. Rows are packed without padding: 3
// pixels at 24 bits make a pitch of 9 bytes.
std::string save(const void* bytes, int w, int h, int depth, Uint32 format,
                 const std::string& path) {
    // SDL only reads the bytes, though its signature takes them as writable.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(bytes), w, h, depth,
                                                        w * depth / 8, format);
    if (!s)
        return std::string("cannot make a surface: ") + SDL_GetError();
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0 ? std::string() : "cannot write " + path + ": " + IMG_GetError();
}

} // namespace

std::string savePng(const Image& img, const std::string& path) {
    static_assert(sizeof(Rgba) == 4, "R, G, B, A bytes: what RGBA32 means");
    return save(img.px.data(), img.w, img.h, 32, SDL_PIXELFORMAT_RGBA32, path);
}

std::string saveOpaquePng(const Image& img, const std::string& path) {
    std::vector<uint8_t> rgb;
    rgb.reserve(img.px.size() * 3);
    for (const Rgba& p : img.px)
        rgb.insert(rgb.end(), {p.r, p.g, p.b});
    return save(rgb.data(), img.w, img.h, 24, SDL_PIXELFORMAT_RGB24, path);
}

std::string checkPng(const std::string& path, const Image& img) {
    Image read;
    if (std::string err = loadPng(path, read); !err.empty())
        return err;
    // Sizes are compared first so that the message can name both.
    if (read.w != img.w || read.h != img.h)
        return path + " is " + std::to_string(read.w) + " x " + std::to_string(read.h) +
               ", its source makes " + std::to_string(img.w) + " x " + std::to_string(img.h);
    return read == img ? std::string() : path + " differs from what its source makes";
}

std::string loadPng(const std::string& path, Image& out) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw)
        return "cannot read " + path;
    // Palette and RGB files become RGBA too, which the row copy below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s)
        return "cannot convert " + path;
    out = Image(s->w, s->h);
    // Copied row by row because the surface's pitch may be larger than w * 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.px[size_t(y) * s->w], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    size_t(s->w) * 4);
    SDL_FreeSurface(s);
    return {};
}

} // namespace tools
