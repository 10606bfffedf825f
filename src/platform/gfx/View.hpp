#pragma once

namespace md {

// The part of the room shown on screen, in world units.
struct View {
    double left = 0, top = 0, width = 192, height = 108;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// The window rectangle that shows the view: the room's nominal view size scaled to
// fit, aspect kept, centred between bars. A view made smaller than nominal is
// stretched over the same rectangle, which zooms in.
struct Viewport {
    double offsetX = 0, offsetY = 0; // bar widths, window pixels
    double width = 0, height = 0;    // picture size, window pixels

    static Viewport fit(double nominalW, double nominalH, int windowW, int windowH);

    double scaleX(const View& v) const { return width / v.width; }
    double scaleY(const View& v) const { return height / v.height; }
    double toWindowX(const View& v, double worldX) const {
        return offsetX + (worldX - v.left) * scaleX(v);
    }
    double toWindowY(const View& v, double worldY) const {
        return offsetY + (worldY - v.top) * scaleY(v);
    }
    double toWorldX(const View& v, double windowX) const {
        return v.left + (windowX - offsetX) / scaleX(v);
    }
    double toWorldY(const View& v, double windowY) const {
        return v.top + (windowY - offsetY) / scaleY(v);
    }
};

} // namespace md
