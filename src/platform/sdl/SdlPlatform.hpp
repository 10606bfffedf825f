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

    virtual Window& window() = 0;
    virtual Renderer& renderer() = 0;
    // Feeds the events since the last call to the input; false once the
    // window was closed.
    virtual bool pumpEvents(Input& in) = 0;
};

} // namespace md
