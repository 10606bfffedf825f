#include "Noise.hpp"
#include "Recipes.hpp"
#include "common/Error.hpp"

#include <algorithm>

namespace tools::art {

namespace {

std::vector<Rgba> shadeList(const SpriteSource& s, Library& lib, const std::string& key) {
    std::vector<Rgba> out;
    for (const auto& name : s.words(key))
        out.push_back(lib.colour(s, name));
    if (out.empty())
        throw Error(s.where() + ": " + key + " lists no colours");
    return out;
}

// A soft horizontal cloud: an ellipse with a ragged outline, strongest at its middle.
struct Cloud {
    double cx, cy, len, thick, strength;
};

double cloudAt(const Cloud& c, double x, double y, double wobble) {
    const double dx = (x - c.cx) / c.len, dy = (y - c.cy + wobble) / c.thick;
    const double d = dx * dx + dy * dy;
    return d >= 1 ? 0 : c.strength * (1 - d);
}

} // namespace

// Sky: a dithered gradient through the listed shades, top to bottom, with a few
// bright cloud bands. Clouds fade out near the left and right edges so that any
// two frames can stand side by side without a seam.
std::vector<Image> recipeSky(const SpriteSource& s, Library& lib) {
    const auto shades = shadeList(s, lib, "shades");
    const int n = int(shades.size());
    const double curve = s.num("curve", 1.0);
    const int clouds = int(s.num("clouds", 4));
    const double edge = s.num("seam", 20);
    const double soft = s.num("dither", 1);
    std::vector<Image> out;
    for (int f = 0; f < frameCount(s); ++f) {
        Rng rng(uint64_t(s.num("seed", 1)) * 101 + f);
        std::vector<Cloud> cs;
        for (int k = 0; k < clouds; ++k)
            cs.push_back({rng.real(edge, s.w - edge), rng.real(s.h * 0.15, s.h * 0.7),
                          rng.real(18, 46), rng.real(2.5, 5), rng.real(0.7, 1.3)});
        std::vector<double> phase;
        for (int k = 0; k < clouds; ++k)
            phase.push_back(rng.real(0, 6.28));
        Image img(s.w, s.h);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                double level = std::pow(double(y) / (s.h - 1), curve) * (n - 1);
                const double fade = smoothstep(0, edge, x) * smoothstep(0, edge, s.w - 1 - x);
                double cloud = 0;
                for (size_t k = 0; k < cs.size(); ++k)
                    cloud =
                        std::max(cloud, cloudAt(cs[k], x, y, 1.5 * std::sin(x * 0.21 + phase[k])));
                level += cloud * fade * 1.2;
                img.set(x, y, shades[size_t(dithered(level, x, y, n, soft))]);
            }
        out.push_back(std::move(img));
    }
    return out;
}

namespace {

struct Weighted {
    Rgba colour;
    double weight;
};

std::vector<Weighted> weightedColours(const SpriteSource& s, Library& lib) {
    // "colours moon:60 haze:20 ..." — name and relative weight.
    std::vector<Weighted> out;
    for (const auto& w : s.words("colours")) {
        const auto colon = w.find(':');
        const std::string name = w.substr(0, colon);
        const double weight = colon == std::string::npos ? 1 : std::stod(w.substr(colon + 1));
        out.push_back({lib.colour(s, name), weight});
    }
    if (out.empty())
        throw Error(s.where() + ": colours lists none");
    return out;
}

Rgba pick(const std::vector<Weighted>& cs, Rng& rng) {
    double total = 0;
    for (const auto& c : cs)
        total += c.weight;
    double r = rng.real() * total;
    for (const auto& c : cs)
        if ((r -= c.weight) < 0)
            return c.colour;
    return cs.back().colour;
}

void paintMoon(Image& img, const SpriteSource& s, Library& lib, const Param& p) {
    // moon FRAME X Y RADIUS
    const double mx = std::stod(p.words.at(1)), my = std::stod(p.words.at(2));
    const double r = std::stod(p.words.at(3));
    const Rgba lit = lib.colour(s, "moon"), mid = lib.colour(s, "haze");
    const Rgba dark = lib.colour(s, "lavender");
    Rgba halo = mid;
    for (int y = int(my - r - 6); y <= int(my + r + 6); ++y)
        for (int x = int(mx - r - 6); x <= int(mx + r + 6); ++x) {
            const double dx = x + 0.5 - mx, dy = y + 0.5 - my;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < r) {
                // Lit from the upper right; the lower left limb falls into haze.
                const double shade = (-dx + dy) / r * 0.5 + d / r * 0.6;
                img.set(x, y, shade > 0.75 ? mid : lit);
            } else if (d < r + 5) {
                halo.a = uint8_t(70 * (1 - (d - r) / 5) + 0.5);
                if (halo.a > 0 && img.at(x, y).a == 0)
                    img.set(x, y, halo);
            }
        }
    // Craters: a few small darker patches inside the disc.
    Rng rng(uint64_t(mx * 31 + my * 7 + r));
    for (int k = 0; k < int(r / 2.5); ++k) {
        const double a = rng.real(0, 6.283), rr = rng.real(0.1, 0.7) * r;
        const int cx = int(mx + std::cos(a) * rr), cy = int(my + std::sin(a) * rr);
        const int size = rng.whole(1, 2);
        for (int j = 0; j < size; ++j)
            for (int i = 0; i < size; ++i)
                img.set(cx + i, cy + j, rng.real() < 0.5 ? mid : dark);
    }
}

} // namespace

// Stars: single pixels thinning out towards the horizon, a few larger glints,
// and on the frames that ask for it a moon.
std::vector<Image> recipeStars(const SpriteSource& s, Library& lib) {
    const auto colours = weightedColours(s, lib);
    const int count = int(s.num("count", 80));
    const int glints = int(s.num("glints", 4));
    const double low = s.num("horizon", s.h * 0.8);
    const Rgba white = lib.colour(s, "moon"), soft = lib.colour(s, "haze");
    std::vector<Image> out;
    for (int f = 0; f < frameCount(s); ++f) {
        Rng rng(uint64_t(s.num("seed", 1)) * 977 + f);
        Image img(s.w, s.h);
        for (int k = 0; k < count; ++k) {
            const int x = rng.whole(1, s.w - 2);
            // Squaring the draw crowds the stars towards the top of the sky.
            const double t = rng.real();
            const int y = int(t * t * low);
            if (img.at(x - 1, y).a || img.at(x + 1, y).a || img.at(x, y - 1).a)
                continue;
            img.set(x, y, pick(colours, rng));
        }
        for (int k = 0; k < glints; ++k) {
            const int x = rng.whole(3, s.w - 4), y = rng.whole(3, int(low * 0.6));
            img.set(x, y, white);
            for (int d : {-1, 1}) {
                img.set(x + d, y, soft);
                img.set(x, y + d, soft);
            }
            if (rng.real() < 0.5)
                for (int d : {-2, 2}) {
                    img.set(x + d, y, soft);
                    img.set(x, y + d, soft);
                }
        }
        for (const Param* p : s.all("moon"))
            if (p->words.size() == 4 && std::stoi(p->words[0]) == f)
                paintMoon(img, s, lib, *p);
        out.push_back(std::move(img));
    }
    return out;
}

} // namespace tools::art
