#include "shell/NumberText.hpp"

#include "platform/Compare.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace md {

namespace {

// Room for the longest finite double written out in full.
std::string printed(const char* format, double v) {
    char buf[400];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

} // namespace

std::string showNumber(double v) {
    // A damaged file may hold anything; what cannot be a count shows as 0.
    if (!std::isfinite(v))
        return "0";
    if (eq(v, std::round(v)))
        return printed("%.0f", std::round(v) == 0 ? 0.0 : std::round(v));
    return printed("%.2f", v);
}

std::string clockText(double value) {
    if (!std::isfinite(value) || lt(value, 0))
        return "00";
    const double whole = std::floor(value + kEpsilon);
    const std::string digits = printed("%.0f", whole);
    return lt(value, 10) ? "0" + digits : digits;
}

double hundredthsOf(double seconds) {
    if (!std::isfinite(seconds))
        return 0;
    return std::max(seconds - std::floor(seconds + kEpsilon), 0.0) * 100;
}

std::string clockText(double minutes, double seconds) {
    return clockText(minutes) + ":" + clockText(seconds) + ":" + clockText(hundredthsOf(seconds));
}

void carryMinutes(double& minutes, double& seconds) {
    if (!std::isfinite(seconds) || !ge(seconds, 60))
        return;
    const double carried = std::floor((seconds + kEpsilon) / 60);
    minutes += carried;
    // Past 2^53 a subtraction loses the remainder; fmod keeps it exactly.
    seconds = seconds < 0x1p53 ? seconds - 60 * carried : std::fmod(seconds, 60);
}

} // namespace md
