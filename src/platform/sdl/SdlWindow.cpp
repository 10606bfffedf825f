#include "platform/sdl/SdlWindow.hpp"

#include <algorithm>

namespace md {

void SdlWindow::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(w_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(w_) & SDL_WINDOW_FULLSCREEN) != 0;
}

SDL_Rect SdlWindow::usableArea() const {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(displayIndex(), &r) != 0 || r.w <= 0 || r.h <= 0)
        SDL_GetDisplayBounds(displayIndex(), &r);
    return r;
}

bool SdlWindow::borders(int& top, int& left, int& bottom, int& right) const {
    top = left = bottom = right = 0;
    return SDL_GetWindowBordersSize(w_, &top, &left, &bottom, &right) == 0 &&
           top + left + bottom + right > 0;
}

void SdlWindow::fit(int w, int h) {
    // A window as large as the display would hide its title bar under the panels:
    // it fits the area they leave, frame included. In full screen SDL keeps the
    // size for when the window comes back.
    const SDL_Rect area = usableArea();
    int top = 0, left = 0, bottom = 0, right = 0;
    unframed_ = !borders(top, left, bottom, right);
    if (area.w > 0 && area.h > 0) {
        w = std::min(w, area.w - left - right);
        h = std::min(h, area.h - top - bottom);
    }
    setW_ = std::max(1, w), setH_ = std::max(1, h);
    SDL_SetWindowSize(w_, setW_, setH_);
}

void SdlWindow::setSize(int w, int h) {
    askedW_ = w, askedH_ = h;
    fit(w, h);
}

void SdlWindow::settle() {
    // The frame comes only once the window manager has taken the window, some
    // frames after it was sized; a window the player has resized since is theirs.
    if (!unframed_ || fullscreen())
        return;
    if (width() != setW_ || height() != setH_) {
        unframed_ = false;
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!borders(top, left, bottom, right))
        return;
    fit(askedW_, askedH_);
    center();
}

int SdlWindow::width() const {
    int w = 0;
    SDL_GetWindowSize(w_, &w, nullptr);
    return w;
}

int SdlWindow::height() const {
    int h = 0;
    SDL_GetWindowSize(w_, nullptr, &h);
    return h;
}

namespace {

// What the window's renderer draws into: more pixels than window coordinates on a
// scaled display (the window asks for high DPI).
SDL_Point outputSize(SDL_Window* w) {
    SDL_Point p{0, 0};
    SDL_Renderer* r = SDL_GetRenderer(w);
    if (!r || SDL_GetRendererOutputSize(r, &p.x, &p.y) != 0 || p.x <= 0 || p.y <= 0)
        SDL_GetWindowSize(w, &p.x, &p.y);
    return p;
}

} // namespace

int SdlWindow::outputWidth() const {
    return outputSize(w_).x;
}

int SdlWindow::outputHeight() const {
    return outputSize(w_).y;
}

int SdlWindow::displayIndex() const {
    return std::max(0, SDL_GetWindowDisplayIndex(w_));
}

void SdlWindow::center() {
    const SDL_Rect area = usableArea();
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(w_, &top, &left, &bottom, &right);
    const int w = width() + left + right, h = height() + top + bottom;
    // Centred in the usable area, the title bar never above its top.
    SDL_SetWindowPosition(w_, area.x + left + std::max(0, (area.w - w) / 2),
                          area.y + top + std::max(0, (area.h - h) / 2));
}

bool SdlWindow::hasFocus() const {
    return (SDL_GetWindowFlags(w_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlWindow::warpPointer(int x, int y) {
    SDL_WarpMouseInWindow(w_, x, y);
}

void SdlWindow::showCursor(bool shown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

DisplayInfo SdlWindow::display() const {
    DisplayInfo info;
    const int d = displayIndex();
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(d, &mode) == 0)
        info.width = mode.w, info.height = mode.h;
    // Many systems (X servers without a monitor among them) do not say; the game
    // then falls back on its own guess.
    float h = 0, v = 0;
    if (SDL_GetDisplayDPI(d, nullptr, &h, &v) == 0 && h > 0 && v > 0)
        info.hdpi = h, info.vdpi = v;
    return info;
}

void SdlWindow::openUrl(const std::string& url) {
    // SDL hands the address straight to the system's opener, no shell between.
    SDL_OpenURL(url.c_str());
}

} // namespace md
