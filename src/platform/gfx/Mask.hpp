#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace md {

// A collision shape: a bitmap with an origin. Placed at (x, y), its pixel (i, j)
// covers the world pixel (floor(x) - originX + i, floor(y) - originY + j).
struct Mask {
    int width = 0, height = 0;
    int originX = 0, originY = 0;
    // Tight box of the set bits, in mask pixels; empty when right < left.
    int left = 0, top = 0, right = -1, bottom = -1;
    std::vector<uint8_t> bits; // row-major, 1 = solid

    bool empty() const { return right < left; }
    bool at(int i, int j) const {
        return i >= 0 && j >= 0 && i < width && j < height && bits[size_t(j) * width + i];
    }
    void computeBox();

    static Mask box(int w, int h, int ox, int oy);
    // One pixel at the origin: placing it is testing a point.
    static const Mask& point();
};

// The world-pixel box a placed mask covers, inclusive edges.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
};

PixelBox placedBox(const Mask& m, double x, double y);
bool masksOverlap(const Mask& a, double ax, double ay, const Mask& b, double bx, double by);
bool maskHasPoint(const Mask& m, double mx, double my, double px, double py);
// Does the segment cross the placed mask's bounding box?
bool segmentCrossesBox(const PixelBox& box, double x1, double y1, double x2, double y2);

} // namespace md
