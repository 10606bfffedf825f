#pragma once

#include "platform/gfx/Canvas.hpp"
#include "platform/sdl/SdlGeometry.hpp"
#include "platform/sdl/SdlSpriteTextures.hpp"

#include <SDL.h>
#include <optional>
#include <span>

namespace md {

// Paints a Quads command: every quad is the sprite's first frame (here the box
// kept of it), centred, turned and tinted, all in the one batch. A null frame
// paints nothing.
void paintQuads(GeometryBatch& b, const ScreenMap& m, const SdlSpriteTextures::Frame* frame,
                Blend blend, const std::optional<SDL_Rect>& clip, const Sprite& s,
                std::span<const Quad> quads);

} // namespace md
