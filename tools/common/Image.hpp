#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba, Rgba) = default;
};

inline constexpr Rgba kClear{};

// A straight-alpha RGBA picture; reads outside it give clear pixels, writes are dropped.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int width, int height) : w(width), h(height), px(size_t(width) * height) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba at(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : kClear; }
    void set(int x, int y, Rgba c) {
        if (inside(x, y))
            px[size_t(y) * w + x] = c;
    }
    // Paints c over whatever is there ("over" compositing).
    void blend(int x, int y, Rgba c);
    void fill(Rgba c) { px.assign(px.size(), c); }
    bool opaqueAt(int x, int y) const { return at(x, y).a > 0; }

    // Pastes src with its top-left at (x, y), compositing over.
    void draw(const Image& src, int x, int y);
    Image crop(int x, int y, int cw, int ch) const;

    friend bool operator==(const Image&, const Image&) = default;
};

// Lays frames side by side into one strip.
Image strip(const std::vector<Image>& frames);
// Each pixel a factor x factor block, so pixel art stays sharp.
Image enlarged(const Image& img, int factor);

// PNG through SDL2_image. Errors come back as text; empty means success.
std::string savePng(const Image& img, const std::string& path);
std::string loadPng(const std::string& path, Image& out);
// Without the alpha: for pictures that have no transparency to keep.
std::string saveOpaquePng(const Image& img, const std::string& path);
// Whether the PNG at path holds exactly img's pixels: empty when it does, else
// what is wrong. Pixels, not bytes: PNG encoders differ between library versions.
std::string checkPng(const std::string& path, const Image& img);

} // namespace tools
