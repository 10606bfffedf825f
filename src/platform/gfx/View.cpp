#include "platform/gfx/View.hpp"

#include <algorithm>
#include <cmath>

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

Viewport Viewport::place(const Screen& s, int windowW, int windowH) {
    if (s.scaling == Scaling::Fit || s.gridW <= 0 || s.gridH <= 0)
        return fit(s.viewW, s.viewH, windowW, windowH);
    const int k = std::min(windowW / s.gridW, windowH / s.gridH);
    // A window smaller than the grid cannot show whole pixels.
    if (k < 1)
        return fit(s.viewW, s.viewH, windowW, windowH);
    Viewport vp;
    vp.gridScale = k;
    vp.width = double(s.gridW) * k;
    vp.height = double(s.gridH) * k;
    // Whole bars, so grid pixels start on window pixels.
    vp.offsetX = (windowW - s.gridW * k) / 2;
    vp.offsetY = (windowH - s.gridH * k) / 2;
    return vp;
}

Viewport Viewport::inWindow(const Screen& s, int windowW, int windowH, int outputW, int outputH) {
    if (windowW <= 0 || windowH <= 0 || outputW <= 0 || outputH <= 0)
        return place(s, windowW, windowH);
    Viewport vp = place(s, outputW, outputH);
    const double kx = double(windowW) / outputW, ky = double(windowH) / outputH;
    vp.offsetX *= kx;
    vp.width *= kx;
    vp.offsetY *= ky;
    vp.height *= ky;
    return vp;
}

} // namespace md
