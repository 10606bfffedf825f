#pragma once

#include "platform/window/Window.hpp"

#include <SDL.h>

namespace md {

// The game's window over an SDL window. Full screen is desktop full screen: the
// display keeps its mode and the window covers it.
class SdlWindow final : public Window {
public:
    explicit SdlWindow(SDL_Window* w) : w_(w) {}

    void setFullscreen(bool on) override;
    bool fullscreen() const override;
    void setSize(int w, int h) override;
    int width() const override;
    int height() const override;
    int outputWidth() const override;
    int outputHeight() const override;
    void center() override;
    bool hasFocus() const override;
    void warpPointer(int x, int y) override;
    void showCursor(bool shown) override;
    DisplayInfo display() const override;
    void openUrl(const std::string& url) override;

    SDL_Window* sdl() const { return w_; }
    // Each frame: a size set before the window manager framed the window is
    // fitted again, frame included, once the frame's extents are known.
    void settle();

private:
    int displayIndex() const;
    SDL_Rect usableArea() const; // the display less its panels and docks
    // The frame's extents, false while the window manager has not said them.
    bool borders(int& top, int& left, int& bottom, int& right) const;
    void fit(int w, int h);
    SDL_Window* w_;
    int askedW_ = 0, askedH_ = 0; // the size last asked for
    int setW_ = 0, setH_ = 0;     // what it was fitted to
    bool unframed_ = false;       // fitted before the frame was known
};

} // namespace md
