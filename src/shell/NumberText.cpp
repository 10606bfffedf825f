#include "shell/NumberText.hpp"

#include "platform/Compare.hpp"
#include "platform/text/Decimal.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace md {

namespace {

// Fixed notation with `decimals` places, the digits printf's "%.Nf" gives; the
// run's clock is written three times a frame, and printf was a good part of it.
std::string printed(double v, int decimals) {
    // A whole number below 2^53 has exactly the digits of its integer.
    if (decimals == 0 && v >= 0 && v < 0x1p53 && v == std::floor(v) && !std::signbit(v)) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(v));
        return std::string(buf, r.ptr);
    }
    return fixedDecimal(v, decimals);
}

} // namespace

std::string showNumber(double v) {
    // A damaged file may hold anything; what cannot be a count shows as 0.
    if (!std::isfinite(v))
        return "0";
    if (eq(v, std::round(v)))
        return printed(std::round(v) == 0 ? 0.0 : std::round(v), 0);
    return printed(v, 2);
}

std::string clockText(double value) {
    if (!std::isfinite(value) || lt(value, 0))
        return "00";
    const double whole = std::floor(value + kEpsilon);
    const bool padded = lt(value, 10);
    // The clock's own numbers, below a hundred, three of them every frame.
    if (whole < 100) {
        const int w = static_cast<int>(whole);
        char digits[3];
        size_t n = 0;
        if (padded)
            digits[n++] = '0';
        if (w >= 10)
            digits[n++] = static_cast<char>('0' + w / 10);
        digits[n++] = static_cast<char>('0' + w % 10);
        return std::string(digits, n);
    }
    const std::string digits = printed(whole, 0);
    return padded ? "0" + digits : digits;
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
