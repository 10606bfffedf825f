#pragma once

#include "platform/Compare.hpp"

namespace md {

// One frame of a fade that climbs by a fixed step towards its end value. It may
// overshoot by less than a step for one frame; the next frame sets it to the
// end. True once it stands at the end.
inline bool riseTowards(double& value, double step, double end) {
    if (lt(value, end)) {
        value += step;
        return false;
    }
    value = end;
    return true;
}

// The same, falling towards its end value.
inline bool fallTowards(double& value, double step, double end) {
    if (gt(value, end)) {
        value -= step;
        return false;
    }
    value = end;
    return true;
}

} // namespace md
