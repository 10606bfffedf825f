#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace terrain {

struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Colour&) const = default;
};

// RGBA pixels, row-major, transparent when made.
struct Image {
    int width = 0, height = 0;
    std::vector<Colour> px;

    Image() = default;
    Image(int w, int h) : width(w), height(h), px(size_t(w) * h) {}
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Colour& at(int x, int y) { return px[size_t(y) * width + x]; }
    const Colour& at(int x, int y) const { return px[size_t(y) * width + x]; }
    void set(int x, int y, Colour c) {
        if (inside(x, y))
            at(x, y) = c;
    }
    Image crop(int left, int w) const {
        Image out(w, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < w && left + x < width; ++x)
                out.at(x, y) = at(left + x, y);
        return out;
    }
    bool operator==(const Image&) const = default;
};

// Same inputs, same picture: the art must come out identical on every rebuild.
inline uint32_t hash(uint32_t a, uint32_t b = 0, uint32_t c = 0) {
    uint32_t h =
        a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// A roll in [0, 100) for the pixel (x, y) of a given purpose.
inline int roll(uint32_t salt, int x, int y) {
    return int(hash(salt, uint32_t(x), uint32_t(y)) % 100);
}

} // namespace terrain
