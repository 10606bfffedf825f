#pragma once

#include <string>

namespace md {

// A number as the game shows it: a whole value without decimals, any other
// value with two ("1500", "66.01", "-0.50").
std::string showNumber(double v);

} // namespace md
