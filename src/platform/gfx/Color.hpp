#pragma once

#include <cstdint>
#include <string>

namespace md {

struct Rgb {
    uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// Hue, saturation and value each on 0..255; a hue of 255 is a full turn.
// Hues outside 0..255 wrap round the circle, so a hue of -20 is 235.
Rgb hsv(double hue, double saturation, double value);

// A hue that swings round the circle as phase grows, at a rate set by speed and
// by the seed (0..255); it starts near 127.5.
double oscillatingHue(double speed, double phase, double seed);

// "#rrggbb", as reports write colours.
std::string hexOf(Rgb c);

// Channel-wise blend, t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);

} // namespace md
