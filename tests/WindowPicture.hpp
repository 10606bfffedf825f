#pragma once

#include "SdlOffscreen.hpp"

#include <SDL.h>
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace md::test {

// The game's own canvas painted by SDL's software renderer into a target of
// the window's size, or into a window of that size itself, read back as
// 0xRRGGBB values.
class WindowPicture {
public:
    // Gpu: the game's first choice of renderer into a target (OpenGL where the
    // video driver offers it); ok() says whether one opened.
    enum class Into { Texture, Window, Gpu };
    WindowPicture(int w, int h, Fonts& fonts, Into into = Into::Texture) : w_(w), h_(h) {
        const bool window = into == Into::Window, gpu = into == Into::Gpu;
        window_ = SDL_CreateWindow("pixels", 0, 0, window ? w : 64, window ? h : 64,
                                   SDL_WINDOW_HIDDEN | (gpu ? SDL_WINDOW_OPENGL : 0));
        const Uint32 kind = gpu ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
        sdl_ = !window_ ? nullptr
               : window ? openWindowRenderer(window_, true)
                        : SDL_CreateRenderer(window_, -1, kind | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl_)
            return;
        if (!window) {
            target_ =
                SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
            SDL_SetRenderTarget(sdl_, target_);
        }
        renderer_ = std::make_unique<SdlRenderer>(sdl_, fonts);
    }
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;
    ~WindowPicture() {
        renderer_.reset();
        if (target_)
            SDL_DestroyTexture(target_);
        if (sdl_)
            SDL_DestroyRenderer(sdl_);
        if (window_)
            SDL_DestroyWindow(window_);
    }
    bool ok() const { return renderer_ != nullptr; }
    std::string rendererName() const {
        SDL_RendererInfo info{};
        return sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 ? info.name : "";
    }
    void paint(const Canvas& c, double viewW, double viewH) {
        renderer_->paint(c, viewW, viewH);
        px_.assign(size_t(w_) * h_, 0);
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGB888, px_.data(), w_ * 4);
    }
    uint32_t at(int x, int y) const { return px_[size_t(y) * w_ + x] & 0xffffff; }
    const std::vector<uint32_t>& pixels() const { return px_; }
    int width() const { return w_; }
    int height() const { return h_; }
    bool copiedByHand() const { return renderer_->copiedByHand(); }

private:
    int w_, h_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::vector<uint32_t> px_;
};

// Window pixels, inclusive; empty when x1 < x0.
struct InkBox {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    bool empty() const { return x1 < x0; }
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
    void add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
};

// Paints chosen texts of a frame alone, each opaque in a colour of its own,
// and finds where each one's ink fell in the window.
inline std::vector<InkBox> textInk(WindowPicture& pic, Canvas& frame,
                                   const std::vector<DrawCmd>& texts, double viewW, double viewH) {
    Canvas only(frame.sprites(), frame.fonts());
    only.beginFrame();
    auto id = [](size_t i) {
        const auto k = static_cast<uint32_t>(i + 1);
        return Rgb{uint8_t(k * 7 % 256), uint8_t(k * 13 % 256), 255};
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        const DrawCmd& t = texts[i];
        if (t.space == Space::World)
            only.setWorldSpace(t.view);
        else
            only.setGuiSpace();
        only.setGrid(t.grid);
        TextDraw d = textDrawOf(t);
        d.alpha = 1;
        d.ring = std::nullopt;
        only.text(t.text, d.color(id(i)));
    }
    pic.paint(only, viewW, viewH);
    std::vector<InkBox> boxes(texts.size());
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const uint32_t p = pic.at(x, y);
            if ((p & 0xff) != 0xff)
                continue;
            for (size_t i = 0; i < texts.size(); ++i) {
                const Rgb c = id(i);
                if (p >> 8 == (uint32_t(c.r) << 8 | c.g)) {
                    boxes[i].add(x, y);
                    break;
                }
            }
        }
    return boxes;
}

} // namespace md::test
