#pragma once

#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/window/Window.hpp"

#include <memory>
#include <string>

namespace md {

// The windowed game's SDL side: the window, the renderer that paints the
// canvas, and the event pump that feeds the input (keyboard, mouse, touch,
// game controllers with hot-plugging).
class SdlPlatform {
public:
    virtual ~SdlPlatform() = default;

    // nullptr, with a reason in error, when no window can be opened.
    static std::unique_ptr<SdlPlatform> open(const std::string& title, Fonts& fonts,
                                             std::string& error);

    // Starts SDL's video (the display connection, the session bus) before any
    // worker thread is started: SDL may fork a helper for the bus then, and a
    // child forked while other threads allocate can hang before it runs.
    // Without SDL_VIDEODRIVER, only the desktops the environment names are
    // tried, then the console's graphics. False, with what was tried in `why`,
    // when nothing would show the game to anyone (SDL's offscreen and dummy
    // drivers included).
    static bool startVideo(std::string& why);

    virtual Window& window() = 0;
    virtual Renderer& renderer() = 0;
    // Feeds the events since the last call to the input; false once the
    // window was closed.
    virtual bool pumpEvents(Input& in) = 0;
    // The window is unfocused or minimised.
    virtual bool away() const = 0;
    // Sleeps until an event comes or ms pass.
    virtual void idle(int ms) = 0;
    // The display's refresh rate, 0 when it does not say.
    virtual int refreshHz() const = 0;
    // Presents wait for the display's refresh; false when the renderer cannot.
    virtual bool setVsync(bool on) = 0;
};

} // namespace md
