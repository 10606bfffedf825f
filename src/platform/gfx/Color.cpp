#include "platform/gfx/Color.hpp"

#include "platform/Maths.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace md {

namespace {
// Rounds half away from zero, as lround does, and clamps to 0..255; without
// the library call, since particles and backgrounds mix colours every frame.
uint8_t channel(double v) {
    if (!(v > 0)) // NaN too
        return 0;
    if (v >= 255)
        return 255;
    const int whole = static_cast<int>(v);
    return static_cast<uint8_t>(whole + (v - whole >= 0.5 ? 1 : 0)); // v - whole is exact
}
} // namespace

std::string hexOf(Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

double oscillatingHue(double speed, double phase, double seed) {
    return 127.5 + 127.5 * sine(speed * phase * (2 * seed * 1.57 / 255 - 1.57));
}

Rgb hsv(double hue, double saturation, double value) {
    // A hue already in 0..255 is its own remainder; the library call is for the rest.
    double h = hue >= 0 && hue < 255.0 ? hue : std::fmod(hue, 255.0);
    if (h < 0)
        h += 255.0;
    const double s = std::clamp(saturation, 0.0, 255.0) / 255.0;
    const double v = std::clamp(value, 0.0, 255.0) / 255.0;
    const double sector = h / 255.0 * 6.0;
    // The sector is never negative, so its floor is its whole part.
    const double whole = static_cast<double>(static_cast<long>(sector));
    const int i = static_cast<int>(whole) % 6;
    const double f = sector - whole;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (i) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        r = v, g = p, b = q;
        break;
    }
    return {channel(r * 255), channel(g * 255), channel(b * 255)};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t),
            channel(a.b + (b.b - a.b) * t)};
}

} // namespace md
