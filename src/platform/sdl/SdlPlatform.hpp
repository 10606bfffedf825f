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

    // Once open: SDL's video driver (in driver) shows nothing to anyone, as its
    // offscreen and dummy drivers do.
    static bool drawsNowhere(std::string& driver);
    // Starts SDL's video (the display connection, the session bus) before any
    // worker thread is started: SDL may fork a helper for the bus then, and a
    // child forked while other threads allocate can hang before it runs. A
    // failure is left for open() to report.
    static void startVideo();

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
