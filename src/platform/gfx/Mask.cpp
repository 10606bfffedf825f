#include "platform/gfx/Mask.hpp"

#include <algorithm>
#include <cmath>

namespace md {

void Mask::resize(int w, int h) {
    width = w, height = h;
    words_ = (w + 63) / 64;
    rows_.assign(size_t(words_) * size_t(h), 0);
    computeBox();
}

size_t Mask::count() const {
    size_t n = 0;
    for (uint64_t w : rows_)
        n += static_cast<size_t>(__builtin_popcountll(w));
    return n;
}

void Mask::computeBox() {
    left = width, top = height, right = -1, bottom = -1;
    for (int j = 0; j < height; ++j)
        for (int k = 0; k < words_; ++k)
            if (uint64_t w = rows_[size_t(j) * size_t(words_) + size_t(k)]) {
                left = std::min(left, k * 64 + __builtin_ctzll(w));
                right = std::max(right, k * 64 + 63 - __builtin_clzll(w));
                top = std::min(top, j), bottom = std::max(bottom, j);
            }
    if (right < 0)
        left = 0, top = 0;
}

Mask Mask::box(int w, int h, int ox, int oy) {
    Mask m;
    m.resize(w, h);
    m.originX = ox, m.originY = oy;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            m.set(i, j);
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
    const int bx = pixelOf(x) - m.originX;
    const int by = pixelOf(y) - m.originY;
    return {bx + m.left, by + m.top, bx + m.right, by + m.bottom};
}

bool masksOverlap(const Mask& a, double ax, double ay, const Mask& b, double bx, double by) {
    if (a.empty() || b.empty())
        return false;
    const int aox = pixelOf(ax) - a.originX, aoy = pixelOf(ay) - a.originY;
    const int box = pixelOf(bx) - b.originX, boy = pixelOf(by) - b.originY;
    const int l = std::max(aox + a.left, box + b.left), r = std::min(aox + a.right, box + b.right);
    const int t = std::max(aoy + a.top, boy + b.top);
    const int btm = std::min(aoy + a.bottom, boy + b.bottom);
    if (l > r || t > btm)
        return false;
    // Within the overlap both masks are in range, so each row is a shift or
    // two of words found once. Bottom row first: a body meets the ground with
    // its feet, so a contact is found at once more often than not.
    struct Cut {
        const Mask& m;
        int k, s, dy; // word and shift of the overlap's left edge, row offset
        bool two;     // the edge's word runs on into the next
        Cut(const Mask& mask, int i, int originY)
            : m(mask), k(i >> 6), s(i & 63), dy(originY),
              two(s != 0 && k + 1 < mask.wordsPerRow()) {}
        uint64_t at(int wy) const {
            const uint64_t* w = m.row(wy - dy) + k;
            return two ? w[0] >> s | w[1] << (64 - s) : w[0] >> s;
        }
    };
    for (int wx = l; wx <= r; wx += 64) {
        const int n = std::min(64, r - wx + 1);
        const uint64_t keep = n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
        const Cut ca(a, wx - aox, aoy), cb(b, wx - box, boy);
        for (int wy = btm; wy >= t; --wy)
            if (ca.at(wy) & cb.at(wy) & keep)
                return true;
    }
    return false;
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
