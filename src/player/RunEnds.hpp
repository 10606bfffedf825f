#pragma once

#include "platform/Compare.hpp"

namespace md {

// The ends a run meets by the runner's own place; the results entity judges
// the live run by them and the automatic player its look-ahead.

// Out of the room: the top of the standing mask below the room's bottom, also
// while sliding.
inline bool fellOut(double y, double standHeight, double roomHeight) {
    return gt(y - standHeight, roomHeight);
}

// Pressed into a wall: two or more front probes in the ground.
inline bool intoWall(double frontBlocked) {
    return ge(frontBlocked, 2);
}

} // namespace md
