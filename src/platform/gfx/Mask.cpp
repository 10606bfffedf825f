#include "platform/gfx/Mask.hpp"

#include <algorithm>
#include <cmath>

namespace md {

void Mask::computeBox() {
    left = width, top = height, right = -1, bottom = -1;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (bits[size_t(j) * width + i]) {
                left = std::min(left, i), right = std::max(right, i);
                top = std::min(top, j), bottom = std::max(bottom, j);
            }
    if (right < 0)
        left = 0, top = 0;
}

Mask Mask::box(int w, int h, int ox, int oy) {
    Mask m;
    m.width = w, m.height = h, m.originX = ox, m.originY = oy;
    m.bits.assign(size_t(w) * h, 1);
    m.computeBox();
    return m;
}

const Mask& Mask::point() {
    static const Mask m = box(1, 1, 0, 0);
    return m;
}

PixelBox placedBox(const Mask& m, double x, double y) {
    if (m.empty())
        return {};
    const int bx = static_cast<int>(std::floor(x)) - m.originX;
    const int by = static_cast<int>(std::floor(y)) - m.originY;
    return {bx + m.left, by + m.top, bx + m.right, by + m.bottom};
}

bool masksOverlap(const Mask& a, double ax, double ay, const Mask& b, double bx, double by) {
    const PixelBox pa = placedBox(a, ax, ay), pb = placedBox(b, bx, by);
    if (pa.empty() || pb.empty())
        return false;
    const int l = std::max(pa.left, pb.left), r = std::min(pa.right, pb.right);
    const int t = std::max(pa.top, pb.top), btm = std::min(pa.bottom, pb.bottom);
    if (l > r || t > btm)
        return false;
    const int aox = static_cast<int>(std::floor(ax)) - a.originX;
    const int aoy = static_cast<int>(std::floor(ay)) - a.originY;
    const int box = static_cast<int>(std::floor(bx)) - b.originX;
    const int boy = static_cast<int>(std::floor(by)) - b.originY;
    for (int wy = t; wy <= btm; ++wy) {
        const uint8_t* ra = &a.bits[size_t(wy - aoy) * a.width];
        const uint8_t* rb = &b.bits[size_t(wy - boy) * b.width];
        for (int wx = l; wx <= r; ++wx)
            if (ra[wx - aox] && rb[wx - box])
                return true;
    }
    return false;
}

bool maskHasPoint(const Mask& m, double mx, double my, double px, double py) {
    const int i = static_cast<int>(std::floor(px)) - (static_cast<int>(std::floor(mx)) - m.originX);
    const int j = static_cast<int>(std::floor(py)) - (static_cast<int>(std::floor(my)) - m.originY);
    return m.at(i, j);
}

bool segmentCrossesBox(const PixelBox& box, double x1, double y1, double x2, double y2) {
    if (box.empty())
        return false;
    // Liang-Barsky clip against the box, whose pixels span [left, right + 1).
    const double xmin = box.left, xmax = box.right + 1.0, ymin = box.top, ymax = box.bottom + 1.0;
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
        } else {
            const double r = q[k] / p[k];
            if (p[k] < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            if (t0 > t1)
                return false;
        }
    }
    return true;
}

} // namespace md
