#pragma once

namespace md {

// Sine, cosine and power for the game's rules, worked out by the game itself
// in double-double arithmetic and rounded once, so that every C library (glibc
// on the desktop, musl in the browser) gives the same double: the libraries'
// own functions differ in the last bit for a few arguments in a hundred.
double sine(double x);
double cosine(double x);
// x to the power y for x >= 0 (0 for x = 0 and y > 0, 1 for y = 0); NaN for x < 0.
double power(double x, double y);

} // namespace md
