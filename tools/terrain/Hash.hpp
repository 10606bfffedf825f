#pragma once

#include <cstdint>

namespace terrain {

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
