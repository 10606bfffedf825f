#pragma once

#include "TestSupport.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace md::test {

// Writes an RGBA picture (rgba() values, row-major) as a PNG file.
void savePng(const std::string& path, int w, int h, const std::vector<uint32_t>& rgba);
uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

// SDL's video with the dummy driver unless the environment picked one.
class SdlVideo {
public:
    explicit SdlVideo(Uint32 more = 0);
    ~SdlVideo();
    bool ok() const { return ok_; }

private:
    Uint32 systems_;
    bool ok_ = false;
};

// The real SDL renderer drawing into a texture of a chosen size, with a few test
// sprites (spr_white 4x4, spr_bar 8x2 with its origin at the left end's middle,
// spr_frames two 2x2 frames: red, then green) and fnt_test, the small pixel face at 6.
class Offscreen {
public:
    // releasePixels: the bank lets the test sprites' pixels go once uploaded.
    Offscreen(int w, int h, bool releasePixels = false);
    ~Offscreen();

    Canvas& canvas() { return *canvas_; }
    SdlRenderer& renderer() { return *renderer_; }
    Fonts& fonts() { return fonts_; }
    SpriteBank& sprites() { return sprites_; }

    // Starts a frame in world space with this view.
    Canvas& begin(const View& v = {});
    // Paints the canvas for a room of this nominal view size and reads it back.
    void paint(double nominalW = 192, double nominalH = 108);

    SDL_Color at(int x, int y) const { return pixels_[size_t(y) * w_ + x]; }
    int width() const { return w_; }
    int height() const { return h_; }

    // The box of pixels brighter than a threshold in any channel; empty when none.
    struct Box {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // inclusive
        bool empty() const { return x1 < x0; }
        int w() const { return x1 - x0 + 1; }
        int h() const { return y1 - y0 + 1; }
    };
    Box ink(int threshold = 40) const;
    Box ink(int x0, int y0, int x1, int y1, int threshold = 40) const;

private:
    SdlVideo video_;
    int w_, h_;
    TempDir dir_;
    SpriteBank sprites_;
    Fonts fonts_;
    std::unique_ptr<Canvas> canvas_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::vector<SDL_Color> pixels_;
};

::testing::AssertionResult colorNear(SDL_Color got, Rgb want, int tolerance = 10);

} // namespace md::test
