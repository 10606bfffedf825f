#pragma once

#include <array>

namespace md {

class SpriteBank;

// Where the runner's front probes sit, from its origin: five up the standing
// mask's front edge, or two on the slide mask's front. Two or more of them in
// the ground is a wall.
struct ProbePoint {
    double dx, dy;
};

struct RunnerShapes {
    double standWidth = 10, standHeight = 20;
    double slideFront = 8, slideHeight = 10; // slide mask width less its origin
};

// The runner's masks as the sprite bank has them.
RunnerShapes runnerShapes(const SpriteBank& sprites);

inline std::array<ProbePoint, 5> standingFront(const RunnerShapes& s) {
    const double W = s.standWidth, H = s.standHeight;
    return {{{W / 2, -H}, {W / 2, -3 * H / 4}, {W / 2, -H / 2}, {W / 2, -H / 4}, {W / 2, 0}}};
}

inline std::array<ProbePoint, 2> slidingFront(const RunnerShapes& s) {
    return {{{s.slideFront, -s.slideHeight}, {s.slideFront, 0}}};
}

} // namespace md
