#pragma once

#include <string>

namespace md {

// A number as the game shows it: a whole value without decimals, any other
// value with two ("1500", "66.01", "-0.50").
std::string showNumber(double v);

// "05" for 5.7: the whole part, with a leading zero below 10.
std::string clockText(double value);
// 50 for 15.5 seconds: the hundredths past the whole second.
double hundredthsOf(double seconds);
// "01:15:50" for 1 minute and 15.5 seconds: minutes, seconds and hundredths.
std::string clockText(double minutes, double seconds);

} // namespace md
