#pragma once

#include "platform/gfx/Canvas.hpp"
#include "platform/sdl/SdlGeometry.hpp"

#include <SDL.h>
#include <optional>
#include <span>

namespace md {

// Paints a Quads command: every quad is the sprite's first frame, centred,
// turned and tinted, all in the one batch. Particle shapes are soft images, so
// unlike pixel art they are sampled smoothly. A null texture paints nothing.
void paintQuads(GeometryBatch& b, const ScreenMap& m, SDL_Texture* texture, Blend blend,
                const std::optional<SDL_Rect>& clip, const Sprite& s, std::span<const Quad> quads);

} // namespace md
