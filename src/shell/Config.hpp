#pragma once

#include "platform/gfx/View.hpp"

namespace md {

struct PlatformClass;

// Reads config/screen.ini, controls.ini, sound.ini, language.ini and effects.ini
// from the save folder, in that order, into the globals. A missing file, section
// or key, or a number key that holds no number, gives its default; nothing is
// written. Volumes are clamped to 0..1; other values are taken as read.
void readConfiguration(const PlatformClass& platform, int displayW, int displayH);

// Writes config/sound.ini, language.ini and effects.ini from the globals, in that
// order, keeping whatever else the files hold. Only values the panel can set
// are written: volumes in 0..1, switches 1 (on) or 0, and "en", "es" or "ca" (any
// other language code is left in the file as it stands). True when all three
// were written; a failed one leaves its old file as it was and is logged.
bool writeSettings();

// The window that the screen settings ask for.
struct WindowRequest {
    bool fullscreen = false;
    int width = 0, height = 0;
};
// Any non-zero fullscreen means full screen. A size no window can have (below 1
// or above kMaxWindowSide) gives the display's, so a typo cannot lose the window.
WindowRequest windowRequest(int displayW, int displayH);
inline constexpr double kMaxWindowSide = 16384;

// How the world reaches the window, from screen.ini's "Screen"/"scaling": "fit"
// fills the window; anything else keeps whole pixels between bars.
Scaling screenScaling();

} // namespace md
