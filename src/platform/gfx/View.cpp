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
    const int viewW = static_cast<int>(s.viewW), viewH = static_cast<int>(s.viewH);
    if (s.scaling == Scaling::Fit || s.gridW <= 0 || s.gridH <= 0 || viewW <= 0 || viewH <= 0 ||
        viewW != s.viewW || viewH != s.viewH)
        return fit(s.viewW, s.viewH, windowW, windowH);
    const int k = std::min(windowW / viewW, windowH / viewH);
    // A window smaller than the view cannot show whole pixels.
    if (k < 1)
        return fit(s.viewW, s.viewH, windowW, windowH);
    Viewport vp;
    vp.viewScale = k;
    vp.width = double(viewW) * k;
    vp.height = double(viewH) * k;
    if ((viewW * k) % s.gridW == 0 && (viewH * k) % s.gridH == 0 &&
        (viewW * k) / s.gridW == (viewH * k) / s.gridH)
        vp.gridScale = (viewW * k) / s.gridW;
    // Whole bars, so view pixels start on window pixels.
    const int barX = (windowW - viewW * k) / 2, barY = (windowH - viewH * k) / 2;
    vp.offsetX = barX, vp.offsetY = barY;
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
