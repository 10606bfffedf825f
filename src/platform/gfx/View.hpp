#pragma once

namespace md {

// The part of the room shown on screen, in world units.
struct View {
    double left = 0, top = 0, width = 192, height = 108;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// How the world's pixel grid reaches the window: by the largest whole factor
// that fits, between bars; or filling the window (a whole-factor upscale,
// then one filtered downscale, so pixels stay square and even).
enum class Scaling { Integer, Fit };

// What the window shows: the room's nominal view, the pixel grid its art is made
// for (the run's view, 192 x 108; the menu shows the same scene enlarged), and
// the scaling. A view of the grid's shape (the menu's 640 x 360) takes the
// grid's whole factor, so the picture is the same size in every room; its own
// texts and panels keep to whole pixels of their own (Viewport::uiScale).
struct Screen {
    double viewW = 192, viewH = 108;
    int gridW = 192, gridH = 108;
    Scaling scaling = Scaling::Integer;
};

// The window rectangle that shows the view, centred between bars. A view made
// smaller than nominal is stretched over the same rectangle, which zooms in.
struct Viewport {
    double offsetX = 0, offsetY = 0; // bar widths, window pixels
    double width = 0, height = 0;    // picture size, window pixels
    int viewScale = 0;               // output pixels per view unit when whole; 0 when fitted
    int gridScale = 0;               // output pixels per grid pixel when whole; 0 when fitted
    // Output pixels of one pixel of the room's own texts and panels: the view's
    // whole factor, or where the view falls between whole pixels (the menu's
    // layout over the run's grid) the nearest whole number; 0 when fitted.
    int uiScale = 0;

    // The nominal view scaled to fit, aspect kept.
    static Viewport fit(double nominalW, double nominalH, int windowW, int windowH);
    static Viewport place(const Screen& s, int windowW, int windowH);
    // What place() gives on the output (the drawable, which a scaled display
    // makes larger than the window), told in window coordinates, the pointer's:
    // the whole factor that fits the output need not be the window's times the
    // ratio, so placing by the window size would point beside the picture.
    static Viewport inWindow(const Screen& s, int windowW, int windowH, int outputW, int outputH);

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
