#pragma once

#include "platform/particles/ParticleType.hpp"

#include <cstdint>
#include <vector>

namespace md::art {

// A shape's opacity, row-major; the colour is white everywhere so a
// particle's colour tints it.
struct AlphaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

// Only +, -, *, / and square roots go into a shape, which IEEE arithmetic gets
// exactly the same on every machine, so a drawing is the same byte for byte.
AlphaImage drawShape(ParticleShape s);

} // namespace md::art
