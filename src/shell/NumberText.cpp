#include "shell/NumberText.hpp"

#include "platform/Compare.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace md {

std::string showNumber(double v) {
    char buf[64];
    if (eq(v, std::round(v)))
        std::snprintf(buf, sizeof buf, "%.0f", std::round(v) == 0 ? 0.0 : std::round(v));
    else
        std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string clockText(double value) {
    const double whole = std::floor(value + kEpsilon);
    const std::string digits = std::to_string(static_cast<long long>(whole));
    return lt(value, 10) ? "0" + digits : digits;
}

double hundredthsOf(double seconds) {
    return std::max(seconds - std::floor(seconds + kEpsilon), 0.0) * 100;
}

std::string clockText(double minutes, double seconds) {
    return clockText(minutes) + ":" + clockText(seconds) + ":" + clockText(hundredthsOf(seconds));
}

} // namespace md
