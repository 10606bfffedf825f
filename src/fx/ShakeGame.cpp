/*
 * Holds the view off its resting place for a few frames and then puts it back. Creation records
 * the view, shifts it and starts the timer; each step shifts it again with fresh jitter, and the
 * timer restores the record and destroys the entity.
 */
#include "fx/ShakeGame.hpp"

#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"

namespace md {

void ShakeGame::create() {
    // The copy must come before the first shift, which overwrites the view it is taken from.
    recordedView = world().view();
    shiftView(0, 0);
    setTimer(0, kFrames);
}

void ShakeGame::timer(int n) {
    if (n != 0)
        return;
    world().view() = recordedView;
    destroy();
}

void ShakeGame::step() {
    auto& rnd = world().random().visual;
    const double half = shakeEffect / 2;
    const double jx = rnd.real(-half, half);
    const double jy = rnd.real(-half, half);
    shiftView(jx, jy);
}

void ShakeGame::shiftView(double jitterX, double jitterY) {
    // Always from the recorded view, never from the last frame's, so nothing
    // drifts and the restore is exact.
    View& v = world().view();
    v.width = recordedView.width - shakeEffect;
    v.height = recordedView.height - shakeEffect;
    // With shakeEffect 1.5 the jitter is within 0.75 either way, so left lands 0.75 to 2.25 above
    // its recorded value.
    v.left = recordedView.left + shakeEffect + jitterX;
    v.top = recordedView.top - shakeEffect + jitterY;
}

namespace {

constexpr auto kFields = fieldTable<ShakeGame>({
    field<&ShakeGame::shakeEffect>("shakeEffect"),
    field<&ShakeGame::recordedView, &View::left>("recordedLeft"),
    field<&ShakeGame::recordedView, &View::top>("recordedTop"),
    field<&ShakeGame::recordedView, &View::width>("recordedWidth"),
    field<&ShakeGame::recordedView, &View::height>("recordedHeight"),
});

} // namespace

void ShakeGame::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
