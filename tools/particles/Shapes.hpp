#pragma once

#include "platform/particles/ParticleType.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace md::art {

// A shape's opacity, row-major; the colour is white everywhere so a
// particle's colour tints it.
struct AlphaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

// The shapes of a source text (shapes.art): "shape NAME" and then its rows.
// Errors name the line; a shape the game needs and the source lacks is one.
struct ShapeSource {
    std::vector<std::pair<std::string, AlphaImage>> shapes;
    std::vector<std::string> errors;
};
ShapeSource readShapes(const std::string& text);

// The drawn shape for a particle shape, blown up to its natural size; the
// pixel shape is one opaque pixel whatever the source says.
AlphaImage drawShape(const ShapeSource& src, ParticleShape s);

} // namespace md::art
