#pragma once

#include "common/Image.hpp"
#include "platform/particles/ParticleType.hpp"

#include <string>
#include <vector>

namespace md::art {

// A shape is white everywhere with its opacity in the alpha, so a particle's
// colour tints it.
using tools::Image;

// The shapes of a source text (shapes.art): "shape NAME" and then its rows.
// Errors name the line; a shape the game needs and the source lacks is one.
struct ShapeSource {
    std::vector<std::pair<std::string, Image>> shapes;
    std::vector<std::string> errors;
};
ShapeSource readShapes(const std::string& text);

// The drawn shape for a particle shape, blown up to its natural size; the
// pixel shape is one opaque pixel whatever the source says.
Image drawShape(const ShapeSource& src, ParticleShape s);

} // namespace md::art
