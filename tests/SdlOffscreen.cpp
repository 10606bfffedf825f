/*
 * Draws with the real SDL renderer into an off-screen texture so that tests can examine pixels.
 * Offscreen writes small PNG sprites to a temporary folder, loads them through a manifest and sets
 * up a hidden window with a software renderer. A test calls begin, draws on the canvas it returns,
 * then calls paint, which fills pixels_. at and ink read that copy, so they need a paint first.
 */
#include "SdlOffscreen.hpp"

#include <SDL_image.h>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace md::test {

void savePng(const std::string& path, int w, int h, const std::vector<uint32_t>& rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Goes row by row because the surface's pitch may be larger than w * 4 bytes. The vector must
    // hold at least w * h values.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &rgba[size_t(y) * w],
                    size_t(w) * 4);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Copying bytes keeps red first in memory on any byte order, as SDL_PIXELFORMAT_RGBA32
    // expects.
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t v;
    std::memcpy(&v, bytes, 4);
    return v;
}

SdlVideo::SdlVideo(Uint32 more) : systems_(SDL_INIT_VIDEO | SDL_INIT_EVENTS | more) {
    // The hint has to come before SDL_InitSubSystem, which chooses the driver.
    if (!std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ok_ = SDL_InitSubSystem(systems_) == 0;
}

SdlVideo::~SdlVideo() {
    if (ok_)
        SDL_QuitSubSystem(systems_);
}

Offscreen::Offscreen(int w, int h, bool releasePixels) : w_(w), h_(h) {
    const uint32_t white = rgba(255, 255, 255);
    savePng(dir_.file("white.png"), 4, 4, std::vector<uint32_t>(16, white));
    savePng(dir_.file("bar.png"), 8, 2, std::vector<uint32_t>(16, white));
    const uint32_t r = rgba(255, 0, 0), g = rgba(0, 255, 0);
    // Two rows of red, red, green, green: split into two frames, each is a 2x2 square of one
    // colour.
    savePng(dir_.file("frames.png"), 4, 2, {r, r, g, g, r, r, g, g});
    dir_.write("sprites.json", R"({"sprites": [
        {"name": "spr_white", "file": "white.png"},
        {"name": "spr_bar", "file": "bar.png", "origin": [0, 1]},
        {"name": "spr_frames", "file": "frames.png", "frames": 2}
    ]})");
    if (releasePixels)
        sprites_.releasePixelsOnUpload();
    sprites_.loadManifest(dir_.file("sprites.json"));
    fonts_.define("fnt_test", "small", 6);
    canvas_ = std::make_unique<Canvas>(sprites_, fonts_);

    window_ = SDL_CreateWindow("offscreen", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(sdl_, target_);
    renderer_ = std::make_unique<SdlRenderer>(sdl_, fonts_);
}

Offscreen::~Offscreen() {
    // Goes first, while the SDL renderer it was built on still exists; then the texture, that
    // renderer and the window follow.
    renderer_.reset();
    if (target_)
        SDL_DestroyTexture(target_);
    if (sdl_)
        SDL_DestroyRenderer(sdl_);
    if (window_)
        SDL_DestroyWindow(window_);
}

Canvas& Offscreen::begin(const View& v) {
    canvas_->beginFrame();
    canvas_->setWorldSpace(v);
    return *canvas_;
}

void Offscreen::paint(double nominalW, double nominalH) {
    renderer_->paint(*canvas_, nominalW, nominalH);
    pixels_.assign(size_t(w_) * h_, SDL_Color{});
    SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), w_ * 4);
}

Offscreen::Box Offscreen::ink(int threshold) const {
    return ink(0, 0, w_ - 1, h_ - 1, threshold);
}

Offscreen::Box Offscreen::ink(int x0, int y0, int x1, int y1, int threshold) const {
    // Starts inside out so that the first bright pixel sets all four edges. Bright pixels at (2,
    // 3) and (5, 1) give x 2 to 5 and y 1 to 3; with none, x1 stays below x0.
    Box b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
            const SDL_Color c = at(x, y);
            if (std::max({c.r, c.g, c.b}) > threshold) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
        }
    if (b.x1 < b.x0)
        return Box{};
    return b;
}

::testing::AssertionResult colorNear(SDL_Color got, Rgb want, int tolerance) {
    // Alpha is not compared. With a tolerance of 10 and 255 wanted, 245 passes and 244 fails.
    const bool near = std::abs(got.r - want.r) <= tolerance &&
                      std::abs(got.g - want.g) <= tolerance &&
                      std::abs(got.b - want.b) <= tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ") within " << tolerance;
}

} // namespace md::test
