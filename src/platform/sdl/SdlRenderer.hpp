#pragma once

#include "platform/gfx/Canvas.hpp"
#include "platform/sdl/SdlGeometry.hpp"
#include "platform/sdl/SdlSpriteTextures.hpp"
#include "platform/sdl/SdlTextCache.hpp"

#include <SDL.h>

namespace md {

// Paints a frame's recorded calls with SDL's renderer, in order, every shape as
// triangles so tint, corner colours, turning and blending all go one way.
// World calls go through the fitted viewport and are clipped to it; the bars
// around it stay black. Screen calls are in window pixels.
class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* r, Fonts& fonts);

    // Paints and shows the frame.
    void present(const Canvas& canvas, double nominalW, double nominalH) override;
    // Paints into the current target without showing it (offscreen use).
    void paint(const Canvas& canvas, double nominalW, double nominalH);

    SDL_Renderer* sdl() const { return r_; }
    const SdlTextCache& text() const { return text_; }

private:
    struct Target {
        int w = 0, h = 0;
        double guiScale = 1; // output pixels per window pixel
    };
    Target target() const;
    void sprite(const DrawCmd& c, const ScreenMap& m);
    void text(const DrawCmd& c, const ScreenMap& m);

    SDL_Renderer* r_;
    Fonts& fonts_;
    SdlSpriteTextures sprites_;
    SdlTextCache text_;
    GeometryBatch batch_;
    std::optional<SDL_Rect> clip_;
    Blend blend_ = Blend::Normal;
};

} // namespace md
