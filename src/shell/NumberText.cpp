#include "shell/NumberText.hpp"

#include "platform/Compare.hpp"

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

} // namespace md
