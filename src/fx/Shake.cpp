/*
 * Each step moves the view to a fresh random offset within shakeRange of the origin, until timer 0
 * zeroes it and destroys the entity.
 */
#include "fx/Shake.hpp"

#include "platform/runtime/World.hpp"

namespace md {

void Shake::create() {
    setTimer(0, kFrames);
}

void Shake::timer(int n) {
    if (n != 0)
        return;
    View& v = world().view();
    v.left = 0;
    v.top = 0;
    destroy();
}

void Shake::step() {
    View& v = world().view();
    auto& rnd = world().random().visual;
    v.left = rnd.real(-shakeRange, shakeRange);
    v.top = rnd.real(-shakeRange, shakeRange);
}

} // namespace md
