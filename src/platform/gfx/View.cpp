#include "platform/gfx/View.hpp"

#include <algorithm>

namespace md {

Viewport Viewport::fit(double nominalW, double nominalH, int windowW, int windowH) {
    Viewport vp;
    if (nominalW <= 0 || nominalH <= 0 || windowW <= 0 || windowH <= 0)
        return vp;
    const double scale = std::min(windowW / nominalW, windowH / nominalH);
    vp.width = nominalW * scale;
    vp.height = nominalH * scale;
    vp.offsetX = (windowW - vp.width) / 2;
    vp.offsetY = (windowH - vp.height) / 2;
    return vp;
}

} // namespace md
