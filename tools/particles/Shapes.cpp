#include "Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace md::art {

namespace {

constexpr int kSize = 64;

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
double smooth(double t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}
// 1 at d = 0, falling smoothly to 0 at d = reach.
double falloff(double d, double reach) {
    return 1 - smooth(std::fabs(d) / reach);
}

// Value noise on a lattice, from an integer hash: no tables, no libm.
double lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xffffff) / double(0x1000000);
}
double noise(double x, double y, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}
// Four octaves, 0..1.
double fbm(double x, double y, uint32_t seed) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < 4; ++o) {
        sum += amp * noise(x, y, seed + o);
        norm += amp;
        x *= 2, y *= 2, amp *= 0.5;
    }
    return sum / norm;
}

// u, v run from -1 to 1 across the image, through pixel centres.
AlphaImage paint(const std::function<double(double u, double v, double r)>& f) {
    AlphaImage img{kSize, kSize, std::vector<uint8_t>(size_t(kSize) * kSize)};
    for (int j = 0; j < kSize; ++j)
        for (int i = 0; i < kSize; ++i) {
            const double u = (i + 0.5) / kSize * 2 - 1, v = (j + 0.5) / kSize * 2 - 1;
            const double a = clamp01(f(u, v, std::sqrt(u * u + v * v)));
            img.alpha[size_t(j) * kSize + i] = static_cast<uint8_t>(std::floor(a * 255 + 0.5));
        }
    return img;
}

double sphere(double r) {
    const double k = clamp01(1 - r * r);
    return k * std::sqrt(k);
}

// Thin rays along both axes, fading towards the tips.
double cross(double u, double v, double thickness) {
    return falloff(v, thickness) * (1 - smooth(std::fabs(u))) +
           falloff(u, thickness) * (1 - smooth(std::fabs(v)));
}

} // namespace

AlphaImage drawShape(ParticleShape s) {
    switch (s) {
    case ParticleShape::Pixel:
        return {1, 1, {255}};
    case ParticleShape::Square:
        return paint([](double, double, double) { return 1.0; });
    case ParticleShape::Sphere:
        return paint([](double, double, double r) { return sphere(r); });
    case ParticleShape::Flare:
        // A hot core in a wide glow, with faint rays.
        return paint([](double u, double v, double r) {
            const double glow = clamp01(1 - r);
            return glow * glow * glow + 0.35 * cross(u, v, 0.05) + falloff(r, 0.15);
        });
    case ParticleShape::Spark:
        // A four-point star: long thin rays, short diagonals, a small core.
        return paint([](double u, double v, double r) {
            const double d1 = (u + v) / std::sqrt(2.0), d2 = (u - v) / std::sqrt(2.0);
            return cross(u, v, 0.06) + 0.5 * cross(d1 * 1.6, d2 * 1.6, 0.05) + falloff(r, 0.2);
        });
    case ParticleShape::Ring:
        return paint([](double, double, double r) { return falloff(r - 0.78, 0.14); });
    case ParticleShape::Explosion:
        // A ragged ball: its edge pushed in and out by noise round the rim.
        return paint([](double u, double v, double r) {
            const double cu = r > 0 ? u / r : 0, cv = r > 0 ? v / r : 0;
            const double edge = 0.62 + 0.34 * noise(cu * 2.5 + 4, cv * 2.5 + 4, 11);
            const double body = 0.55 + 0.45 * fbm(u * 3 + 7, v * 3 + 7, 23);
            return (1 - smooth((r - edge * 0.6) / (edge * 0.4))) * body;
        });
    case ParticleShape::Cloud:
        // Five soft puffs merged into one.
        return paint([](double u, double v, double) {
            static constexpr double puffs[5][3] = {{-0.35, 0.15, 0.5},
                                                   {0.3, 0.2, 0.55},
                                                   {0, -0.2, 0.6},
                                                   {-0.15, 0.4, 0.45},
                                                   {0.45, -0.1, 0.4}};
            double clear = 1;
            for (const auto& p : puffs) {
                const double du = u - p[0], dv = v - p[1];
                clear *= 1 - 0.8 * sphere(std::sqrt(du * du + dv * dv) / p[2]);
            }
            return 1 - clear;
        });
    case ParticleShape::Smoke:
        // Wisps: noise thinned out towards the edge.
        return paint([](double u, double v, double r) {
            const double wisps = fbm(u * 1.4 + 3, v * 1.4 + 3, 5);
            return clamp01(wisps * 1.8 - 0.35) * (1 - smooth(r));
        });
    }
    return {};
}

} // namespace md::art
