#pragma once

#include "Build.hpp"

namespace tools::art {

// Every recipe takes its block's parameters and returns the sprite's frames.
std::vector<Image> recipeSky(const SpriteSource& s, Library& lib);
std::vector<Image> recipeStars(const SpriteSource& s, Library& lib);
std::vector<Image> recipeRidge(const SpriteSource& s, Library& lib);
std::vector<Image> recipeFlash(const SpriteSource& s, Library& lib);
std::vector<Image> recipeVeil(const SpriteSource& s, Library& lib);
std::vector<Image> recipePanel(const SpriteSource& s, Library& lib);
std::vector<Image> recipeFlags(const SpriteSource& s, Library& lib);
std::vector<Image> recipeText(const SpriteSource& s, Library& lib);
std::vector<Image> recipeCompose(const SpriteSource& s, Library& lib);
std::vector<Image> recipeCrop(const SpriteSource& s, Library& lib);

// Frames a recipe block asks for (its "frames" line, at least one).
inline int frameCount(const SpriteSource& s) {
    return s.frames > 0 ? s.frames : 1;
}

} // namespace tools::art
