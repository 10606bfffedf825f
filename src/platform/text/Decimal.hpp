#pragma once

#include <string>
#include <string_view>

namespace md {

// Decimal numbers in text, read and written alike on every system and C library.
// The game's files, scripts and screens go through these alone.

// The whole of `s` as a decimal: an optional "-" (and "+" where plusAllowed;
// see leadingSign in the source), digits with an optional point, an optional exponent; correctly
// rounded. False for anything else, for infinities and NaNs, and for numbers too
// large for a double or so small they round to zero, leaving `out` alone.
bool parseDecimal(std::string_view s, double& out, bool plusAllowed = false);

// The shortest text that reads back as exactly `v`, plain or with an exponent,
// whichever is shorter (plain on a tie): "0.1", "1e+300", "-2.5e-07".
std::string shortestDecimal(double v);

// `v` with exactly `decimals` places, rounded to nearest, halves to even on the
// exact binary value, as printf's "%.Nf" writes it.
std::string fixedDecimal(double v, int decimals);

} // namespace md
