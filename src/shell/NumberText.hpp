#pragma once

#include <string>

namespace md {

// A number as the game shows it: a whole value without decimals, any other
// value with two ("1500", "66.01", "-0.50"); anything not finite as "0".
std::string showNumber(double v);

// "05" for 5.7: the whole part, with a leading zero below 10; "00" for a
// negative or non-finite value, and every digit of a huge one.
std::string clockText(double value);
// 50 for 15.5 seconds: the hundredths past the whole second.
double hundredthsOf(double seconds);
// "01:15:50" for 1 minute and 15.5 seconds: minutes, seconds and hundredths.
std::string clockText(double minutes, double seconds);

// Moves whole minutes out of `seconds` while it holds 60 or more (by division:
// a time read from a damaged file may be astronomically large).
void carryMinutes(double& minutes, double& seconds);

} // namespace md
