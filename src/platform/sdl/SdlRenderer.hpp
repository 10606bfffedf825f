#pragma once

#include "platform/gfx/Canvas.hpp"
#include "platform/sdl/SdlFontAtlases.hpp"
#include "platform/sdl/SdlGeometry.hpp"
#include "platform/sdl/SdlSpriteTextures.hpp"
#include "platform/sdl/SdlTextBlock.hpp"
#include "platform/sdl/SdlTurned.hpp"

#include <SDL.h>
#include <vector>

namespace md {

// Paints a frame's recorded calls with SDL's renderer, every shape as triangles
// so tint, corner colours, turning and blending all go one way. Grid calls go
// first, into a texture of the art's own size, which reaches the window as one
// picture (whole-factor scaled, or sharp-fitted); then, in order, the other world
// calls and the grid's text through the same picture, clipped to it, and the
// screen calls in window pixels. The bars stay black.
// Output pixels a font pixel covers, for a font pixel of onScreen output pixels
// in a picture of unit output pixels per view pixel (0: not a whole factor).
int textPixel(double onScreen, int unit);

class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* r, Fonts& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Paints and shows the frame.
    void present(const Canvas& canvas, double nominalW, double nominalH) override;
    // Paints into the current target without showing it (offscreen use).
    void paint(const Canvas& canvas, double nominalW, double nominalH);

    SDL_Renderer* sdl() const { return r_; }
    // The last paint put the picture into the window's pixels by hand.
    bool copiedByHand() const { return copiedByHand_; }

private:
    struct Target {
        int w = 0, h = 0;
        double guiScale = 1; // output pixels per window pixel
    };
    Target target() const;
    // A render-target texture of this size, made again when the size changes.
    SDL_Texture* texture(SDL_Texture*& t, int w, int h, SDL_ScaleMode mode);
    // Paints the grid calls and puts the picture in the window; false when
    // there were none (or no texture for them).
    bool paintGrid(const Canvas& canvas, const Screen& s, const Viewport& vp);
    // The software renderer's whole-factor copy, done by hand straight into the
    // window's pixels; false when the window is not the target or its pixels
    // are not 32-bit.
    bool blowUpIntoWindow(const Screen& s, const Viewport& vp);
    void command(const Canvas& canvas, const DrawCmd& c, const ScreenMap& m);
    void sprite(const DrawCmd& c, const ScreenMap& m);
    void text(const DrawCmd& c, const ScreenMap& m);
    // A text turned or zoomed at its font's resolution; false when it could not be.
    bool turnedText(const DrawCmd& c, const ScreenMap& m);

    SDL_Renderer* r_;
    Fonts& fonts_;
    SdlSpriteTextures sprites_;
    SdlFontAtlases atlases_;
    RingedTexts ringed_;
    TurnedCopies turned_;
    GeometryBatch batch_;
    std::optional<SDL_Rect> clip_;
    Blend blend_ = Blend::Normal;
    SDL_Texture* grid_ = nullptr;     // the art's pixel grid
    SDL_Texture* upscaled_ = nullptr; // the grid at a whole factor, for the sharp fit
    bool software_ = false, copiedByHand_ = false;
    std::vector<Uint32> gridPixels_;
};

// The window's renderer as the game opens it: SDL's first choice (accelerated
// where there is one), else its software renderer; software asks for the latter.
SDL_Renderer* openWindowRenderer(SDL_Window* w, bool software = false);

} // namespace md
