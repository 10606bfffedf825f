#pragma once

#include <cmath>
#include <cstdint>

namespace tools::art {

// A small seeded generator of our own, so the art never depends on a library's
// distribution code: the same seed paints the same pixels everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double real() { return double(next() >> 11) / double(1ull << 53); } // [0, 1)
    double real(double a, double b) { return a + (b - a) * real(); }
    int whole(int a, int b) { return a + int(next() % uint64_t(b - a + 1)); } // [a, b]

private:
    uint64_t s_;
};

// Ordered-dither threshold in [0, 1) from the 4x4 Bayer matrix.
inline double bayer4(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// Picks a shade index from a fractional level with ordered dithering. A softness
// below 1 keeps most of each band flat and dithers only near its edges: at 10x on
// screen a full Bayer field reads as a checkerboard.
inline int dithered(double level, int x, int y, int count, double soft = 1) {
    int i = int(std::floor(level + 0.5 + (bayer4(x, y) - 0.5) * soft));
    return i < 0 ? 0 : i >= count ? count - 1 : i;
}

inline double smoothstep(double e0, double e1, double v) {
    double t = (v - e0) / (e1 - e0);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return t * t * (3 - 2 * t);
}

} // namespace tools::art
