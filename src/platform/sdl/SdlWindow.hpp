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

private:
    int displayIndex() const;
    SDL_Rect usableArea() const; // the display less its panels and docks
    SDL_Window* w_;
};

} // namespace md
