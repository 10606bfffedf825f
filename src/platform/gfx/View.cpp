#include "platform/gfx/View.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    // The factor is the grid's when the view has its shape (the menu's layout
    // over the run's art): menu and run then show one picture size.
    const bool onGrid = int64_t(viewW) * s.gridH == int64_t(viewH) * s.gridW;
    const int baseW = onGrid ? s.gridW : viewW, baseH = onGrid ? s.gridH : viewH;
    const int k = std::min(windowW / baseW, windowH / baseH);
    // A window smaller than the view cannot show whole pixels.
    if (k < 1)
        return fit(s.viewW, s.viewH, windowW, windowH);
    Viewport vp;
    const int picW = baseW * k, picH = baseH * k;
    vp.width = picW;
    vp.height = picH;
    if (onGrid)
        vp.gridScale = k;
    if (picW % viewW == 0 && picH % viewH == 0 && picW / viewW == picH / viewH)
        vp.viewScale = picW / viewW;
    if (!onGrid && picW % s.gridW == 0 && picH % s.gridH == 0 && picW / s.gridW == picH / s.gridH)
        vp.gridScale = picW / s.gridW;
    vp.uiScale = vp.viewScale > 0
                     ? vp.viewScale
                     : std::max(1, static_cast<int>(std::lround(double(picH) / viewH)));
    // Whole bars, so view pixels start on window pixels.
    const int barX = (windowW - picW) / 2, barY = (windowH - picH) / 2;
    vp.offsetX = barX, vp.offsetY = barY;
    return vp;
}

Viewport Viewport::inWindow(const Screen& s, int windowW, int windowH, int outputW, int outputH) {
    if (windowW <= 0 || windowH <= 0 || outputW <= 0 || outputH <= 0)
        return place(s, windowW, windowH);
    Viewport vp = place(s, outputW, outputH);
    // Just the lengths are converted; viewScale and gridScale stay in output pixels.
    const double kx = double(windowW) / outputW, ky = double(windowH) / outputH;
    vp.offsetX *= kx;
    vp.width *= kx;
    vp.offsetY *= ky;
    vp.height *= ky;
    return vp;
}

} // namespace md
