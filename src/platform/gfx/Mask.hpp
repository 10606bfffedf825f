#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace md {

// The pixel a position falls in: std::floor for positions in the int range,
// without a library call (collision tests take several floors each).
inline int pixelOf(double v) {
    const int t = static_cast<int>(v);
    return t - (v < static_cast<double>(t) ? 1 : 0);
}

// A collision shape: a bitmap with an origin. Placed at (x, y), its pixel (i, j)
// covers the world pixel (floor(x) - originX + i, floor(y) - originY + j).
// Rows are stored as bits, 64 pixels a word, so an overlap test compares a
// row's width in a word or two instead of pixel by pixel.
struct Mask {
    int width = 0, height = 0;
    int originX = 0, originY = 0;
    // Tight box of the set bits, in mask pixels; empty when right < left.
    int left = 0, top = 0, right = -1, bottom = -1;

    // A clear mask of w x h pixels.
    void resize(int w, int h);
    bool empty() const { return right < left; }
    bool at(int i, int j) const {
        return i >= 0 && j >= 0 && i < width && j < height &&
               (rows_[word(i, j)] >> (i & 63) & 1) != 0;
    }
    void set(int i, int j, bool solid = true) {
        const uint64_t bit = uint64_t{1} << (i & 63);
        uint64_t& w = rows_[word(i, j)];
        w = solid ? w | bit : w & ~bit;
    }
    // Row j's words, pixel 0 in bit 0 of the first.
    const uint64_t* row(int j) const { return rows_.data() + size_t(j) * size_t(words_); }
    int wordsPerRow() const { return words_; }
    // Pixels set in the whole mask.
    size_t count() const;
    void computeBox();

    static Mask box(int w, int h, int ox, int oy);
    // One pixel at the origin: placing it is testing a point.
    static const Mask& point();

private:
    size_t word(int i, int j) const { return size_t(j) * size_t(words_) + size_t(i >> 6); }
    int words_ = 0; // per row
    std::vector<uint64_t> rows_;
};

// The world-pixel box a placed mask covers, inclusive edges.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
};

PixelBox placedBox(const Mask& m, double x, double y);
// The one overlap test: the runtime's touches and solid tests and the
// automatic player's look-ahead all use it.
bool masksOverlap(const Mask& a, double ax, double ay, const Mask& b, double bx, double by);
// Inline: the runner's probes test every solid at a dozen points a frame.
// The point's pixel, (px, py), is worked out once for all the masks.
inline bool maskHasPixel(const Mask& m, double mx, double my, int px, int py) {
    return m.at(px - (pixelOf(mx) - m.originX), py - (pixelOf(my) - m.originY));
}
inline bool maskHasPoint(const Mask& m, double mx, double my, double px, double py) {
    return maskHasPixel(m, mx, my, pixelOf(px), pixelOf(py));
}
// Does the segment cross the placed mask's bounding box?
bool segmentCrossesBox(const PixelBox& box, double x1, double y1, double x2, double y2);

} // namespace md
