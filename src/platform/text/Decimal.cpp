#include "platform/text/Decimal.hpp"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// The conversions themselves are the C library's strtod and printf: glibc's
// and musl's (the browser build's) are both exact, so the same text gives the
// same double and the same double the same text on both. What differs between
// systems is the syntax each accepts and the locale's decimal point, and both
// are settled here.

namespace md {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// The one place a number's sign is read: a "-", and where the caller takes
// one, a "+" before it. A "-" may follow the "+": "+-5" reads as -5, as it
// always has in the settings files.
std::string_view leadingSign(std::string_view s, bool plusAllowed, bool& negative) {
    negative = false;
    // One sign at most: "+-5" is no number.
    if (plusAllowed && !s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        return s;
    }
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    return s;
}

// The locale's decimal point for the C library's own conversions: the game
// writes and reads ".", whatever the player's locale.
char localePoint() {
    const char* p = std::localeconv()->decimal_point;
    return p && p[0] ? p[0] : '.';
}

// digits[0].digits[1...] x 10^exponent reads back as exactly v.
bool readsBack(const std::string& digits, int exponent, double v) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1)
        text += localePoint() + digits.substr(1);
    text += "e" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr) == v;
}

// The digits one unit up in their last place; false when they carry out (9.99 to 10.0).
bool nextUp(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

} // namespace

bool parseDecimal(std::string_view s, double& out, bool plusAllowed) {
    bool negative = false;
    s = leadingSign(s, plusAllowed, negative);
    // digits [. digits] [e [sign] digits], with at least one digit before the exponent.
    size_t i = 0, mantissaDigits = 0;
    bool nonZero = false;
    while (i < s.size() && digit(s[i])) {
        nonZero |= s[i] != '0';
        ++i, ++mantissaDigits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) {
            nonZero |= s[i] != '0';
            ++i, ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const size_t first = i;
        while (i < s.size() && digit(s[i]))
            ++i;
        if (i == first)
            return false;
    }
    if (i != s.size())
        return false;
    std::string text(s);
    if (const char point = localePoint(); point != '.')
        for (char& c : text)
            c = c == '.' ? point : c;
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    // Out of range: too large, or digits that are not zero rounding to zero.
    if (!std::isfinite(v) || (v == 0 && nonZero))
        return false;
    out = negative ? -v : v;
    return true;
}

std::string shortestDecimal(double v) {
    if (!std::isfinite(v))
        return std::isnan(v) ? "nan" : v < 0 ? "-inf" : "inf";
    if (v == 0)
        return std::signbit(v) ? "-0" : "0";
    // The fewest significant digits that read back exactly: at each count the
    // nearest decimal, and beside a power of two (where the gap below is half
    // the gap above) the one above it.
    const double magnitude = std::fabs(v);
    char buf[64];
    std::string digits;
    int exponent = 0;
    for (int precision = 1; precision <= 17 && digits.empty(); ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, magnitude);
        std::string d;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (digit(*p))
                d += *p;
        const int e = std::atoi(p + 1);
        if (readsBack(d, e, magnitude)) {
            digits = d, exponent = e;
        } else if (std::string up = d; nextUp(up)) {
            if (readsBack(up, e, magnitude))
                digits = up, exponent = e;
        } else if (readsBack("1" + std::string(d.size() - 1, '0'), e + 1, magnitude)) {
            digits = "1" + std::string(d.size() - 1, '0'), exponent = e + 1;
        }
    }
    if (digits.empty()) { // cannot happen: 17 digits always read back
        std::snprintf(buf, sizeof buf, "%.16e", magnitude);
        return buf;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int n = static_cast<int>(digits.size());
    // Scientific: d[.ddd]e±XX, at least two exponent digits.
    std::string sci = digits.substr(0, 1);
    if (n > 1)
        sci += "." + digits.substr(1);
    const int ae = exponent < 0 ? -exponent : exponent;
    sci += exponent < 0 ? "e-" : "e+";
    if (ae < 10)
        sci += '0';
    sci += std::to_string(ae);
    // Plain.
    std::string plain;
    // A whole number is written with all its digits, as "%.0f" writes it
    // (2^60 is 1152921504606846976, not 1152921504606847000).
    if (exponent >= n - 1)
        plain = fixedDecimal(std::fabs(v), 0);
    else if (exponent >= 0)
        plain = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
                digits.substr(static_cast<size_t>(exponent) + 1);
    else
        plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const std::string& best = plain.size() <= sci.size() ? plain : sci;
    return v < 0 ? "-" + best : best;
}

std::string fixedDecimal(double v, int decimals) {
    std::string out(400, '\0'); // the longest finite double written out in full
    const int n = std::snprintf(out.data(), out.size(), "%.*f", decimals, v);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    if (const char point = localePoint(); point != '.')
        for (char& c : out)
            c = c == point ? '.' : c;
    return out;
}

} // namespace md
