#pragma once

#include "Harness.hpp"

#include <string_view>

namespace md::test {

// Puts the pointer over a point of the menu room.
inline void pointAt(Harness& h, double roomX, double roomY) {
    World& w = h.world();
    const Viewport vp = w.viewport();
    h.input().pointerTo(vp.toWindowX(w.view(), roomX), vp.toWindowY(w.view(), roomY));
}

// Runs one frame with the left button held down for it only.
inline void click(Harness& h) {
    h.input().mouseDown();
    h.frames(1);
    h.input().mouseUp();
}

inline void clickAt(Harness& h, double roomX, double roomY) {
    pointAt(h, roomX, roomY);
    click(h);
}

// Plays of a sound so far, and the priority they all had (-1 for none).
struct Plays {
    int count = 0;
    int priority = -1;
};
inline Plays playsOf(Harness& h, std::string_view name) {
    Plays p;
    for (const SoundEvent& e : h.audio().log())
        if (e.kind == SoundEvent::Kind::Play && e.name == name)
            ++p.count, p.priority = e.priority;
    return p;
}

} // namespace md::test
