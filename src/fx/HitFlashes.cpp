#include "fx/HitFlashes.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace md {

void HitFlashes::add(std::string_view sprite, double frame, double x, double y, double xscale) {
    flashes_.push_back({std::string(sprite), frame, x, y, xscale, 0});
}

void HitFlashes::draw(Canvas& c, double scroll) {
    for (Flash& f : flashes_) {
        f.x -= scroll;
        // Two frames at full light, then it fades as it swells.
        const double alpha = f.age < 2 ? 1.0 : std::max(0.0, 1 - (f.age - 1) / double(kFrames - 1));
        const double pop = 1 + 0.25 * std::min(1.0, f.age / 3.0);
        const SpriteDraw d{.sprite = f.sprite,
                           .frame = f.frame,
                           .x = f.x,
                           .y = f.y,
                           .xscale = f.xscale * pop,
                           .yscale = pop,
                           .alpha = alpha};
        const Blend was = c.blend();
        if (f.age < 2)
            c.sprite(d);
        // Added over itself, every colour goes to white; the ink stays dark and
        // keeps the shape.
        c.setBlend(Blend::Additive);
        for (int k = 0; k < 3; ++k)
            c.sprite(d);
        c.setBlend(was);
        ++f.age;
    }
    std::erase_if(flashes_, [](const Flash& f) { return f.age >= kFrames; });
}

void Squash::see(double vSpeed, bool alive) {
    if (!alive) {
        amount_ = 0;
    } else if (gt(lastVSpeed_, 0) && eq(vSpeed, 0)) {
        // Lands: the harder the fall, the flatter, up to a full squash.
        amount_ = std::min(1.0, lastVSpeed_ / 5);
    } else if (!lt(lastVSpeed_, 0) && lt(vSpeed, 0)) {
        amount_ = -1; // leaves the ground, or bounces off a walker
    } else {
        amount_ *= 0.72;
        if (lt(std::fabs(amount_), 0.04))
            amount_ = 0;
    }
    lastVSpeed_ = vSpeed;
}

} // namespace md
