/*
 * Gives each shape its sprite name and reads a colour or a number off its life curve at a given
 * moment.
 */
#include "platform/particles/ParticleType.hpp"

#include <algorithm>

namespace md {

std::string_view shapeSprite(ParticleShape s) {
    static constexpr std::array<std::string_view, kParticleShapes> names{
        "spr_pt_pixel", "spr_pt_square",    "spr_pt_sphere", "spr_pt_flare", "spr_pt_spark",
        "spr_pt_ring",  "spr_pt_explosion", "spr_pt_cloud",  "spr_pt_smoke"};
    return names[static_cast<size_t>(s)];
}

namespace {
double blend(double a, double b, double t) {
    return a + (b - a) * t;
}
Rgb blend(Rgb a, Rgb b, double t) {
    return mix(a, b, t);
}
} // namespace

template <class T> T LifeBlend<T>::at(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    if (n <= 1)
        return v[0];
    if (n == 2)
        return blend(v[0], v[1], t);
    // At t = 0.75 the second half has run 0.5, so the result is midway between v[1] and v[2].
    return t < 0.5 ? blend(v[0], v[1], t * 2) : blend(v[1], v[2], t * 2 - 1);
}

// at() is defined here, so each element type used elsewhere needs its line.
template struct LifeBlend<Rgb>;
template struct LifeBlend<double>;

} // namespace md
