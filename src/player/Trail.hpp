#pragma once

#include <array>
#include <string>

namespace md {

class Canvas;

// A ring of afterimages: each slot a snapshot of the runner's picture.
struct Trail {
    struct Slot {
        double x = 0, y = 0, alpha = 0, frame = 0;
        std::string sprite;
    };
    std::array<Slot, 11> slots{};

    // Every slot drifts with the world and fades.
    void drift(double dx, double fade) {
        for (Slot& s : slots)
            s.x -= dx, s.alpha -= fade;
    }
    // Slots faded to nothing do not show. Drawn a degree off straight, which
    // gives the afterimages their wobble.
    void draw(Canvas& c) const;
};

} // namespace md
