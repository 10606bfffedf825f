/*
 * Helpers for the debug overlay tests: they find text drawn in the last frame, repeat a key tap
 * and turn the overlay on.
 */
#pragma once

#include "Harness.hpp"
#include "debug/Debug.hpp"

#include <optional>
#include <string_view>

namespace md::test {

// The last frame's overlay text that begins with this label.
inline std::optional<DrawCmd> guiText(Harness& h, std::string_view label) {
    for (const DrawCmd& c : h.canvas().commands())
        if (c.kind == DrawCmd::Kind::Text && c.space == Space::Gui && c.text.starts_with(label))
            return c;
    return std::nullopt;
}

inline void tapTimes(Harness& h, Key k, int n) {
    for (int i = 0; i < n; ++i)
        h.tap(k);
}

// F3 toggles, so a tap while the overlay shows would hide it.
inline void overlayOn(Harness& h) {
    if (G.showDebugInfo < 0.5)
        h.tap(Key::F3);
}

} // namespace md::test
