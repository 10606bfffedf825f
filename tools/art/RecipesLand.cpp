#include "Noise.hpp"
#include "Recipes.hpp"
#include "common/Error.hpp"

#include <algorithm>

namespace tools::art {

namespace {

// Midpoint displacement between two fixed ends: every frame starts and ends at the
// seam height, so tiles of any two frames meet without a step.
std::vector<double> profile(int w, double seam, double base, double amp, double rough, Rng& rng) {
    int n = 1;
    while (n < w)
        n *= 2;
    std::vector<double> p(size_t(n) + 1, 0);
    p[0] = p[size_t(n)] = seam;
    double a = amp;
    for (int step = n; step > 1; step /= 2, a *= rough)
        for (int i = 0; i < n; i += step) {
            const double mid = (p[size_t(i)] + p[size_t(i + step)]) / 2;
            // The first split pulls towards the base line so frames differ in shape,
            // not in overall height.
            const double pull = step == n ? base : mid;
            p[size_t(i + step / 2)] = (mid + pull) / 2 + rng.real(-a, a);
        }
    std::vector<double> out(size_t(w) + 1);
    for (int x = 0; x <= w; ++x)
        out[size_t(x)] = p[size_t(x * n / w)];
    return out;
}

struct Pine {
    int x, base, height;
};

} // namespace

// Ridge: a skyline of hills or mountains painted in the listed shades, lightest
// first. Slopes that face the moon (upper right) get the light rim; the body darkens
// with depth through ordered dithering. Optional pines stand on the crest.
std::vector<Image> recipeRidge(const SpriteSource& s, Library& lib) {
    std::vector<Rgba> shades;
    for (const auto& name : s.words("shades"))
        shades.push_back(lib.colour(s, name));
    if (shades.size() < 2)
        throw Error(s.where() + ": shades wants at least two colours");
    const int n = int(shades.size());
    const double seam = s.num("seam", s.h * 0.6), base = s.num("base", seam);
    const double amp = s.num("amp", 20), rough = s.num("rough", 0.5);
    const double depth = s.num("depth", 24); // pixels per shade step going down
    const double rim = s.num("rim", 0.2);    // starting level on a lit slope
    const auto pines = s.words("pines");     // count min max
    const double soft = s.num("dither", 1);
    std::vector<Image> out;
    for (int f = 0; f < frameCount(s); ++f) {
        Rng rng(uint64_t(s.num("seed", 1)) * 613 + f);
        Image img(s.w, s.h);
        // Ranges: the first stands furthest back, each later one lower and darker.
        const int ranges = int(s.num("ranges", 1));
        const double drop = s.num("drop", 10);
        std::vector<double> top;
        for (int k = 0; k < ranges; ++k) {
            const double lift = (ranges - 1 - k) * drop;
            top = profile(s.w, seam - lift, base - lift, amp / (1 + k * 0.5), rough, rng);
            // Smooth out single-pixel spikes so the crest reads as a line at 1x.
            for (int pass = 0; pass < int(s.num("smooth", 1)); ++pass) {
                auto t = top;
                for (int x = 1; x < s.w; ++x)
                    t[size_t(x)] =
                        (top[size_t(x - 1)] + 2 * top[size_t(x)] + top[size_t(x + 1)]) / 4;
                top = t;
            }
            const double darker = k * 0.5;
            for (int x = 0; x < s.w; ++x) {
                const double y0 = top[size_t(x)];
                // Slope over a few pixels, so lit and shaded flanks come in runs, not stripes.
                const double slope =
                    top[size_t(std::min(s.w, x + 2))] - top[size_t(std::max(0, x - 2))];
                const double shade = std::clamp(0.5 - slope * 0.6, 0.0, 1.0); // 0 lit, 1 shaded
                for (int y = int(std::ceil(y0)); y < s.h; ++y) {
                    const double d = y - y0;
                    // The flank's light fades with depth: deep down all columns look alike.
                    double level = rim + darker + d / depth + shade * std::exp(-d / 7.0);
                    if (d < 1 && shade < 0.35)
                        level = darker * 0.5; // the crest catches the moonlight
                    img.set(x, y, shades[size_t(dithered(level, x, y, n, soft))]);
                }
            }
        }
        if (pines.size() == 3) {
            const int count = std::stoi(pines[0]);
            const int lo = std::stoi(pines[1]), hi = std::stoi(pines[2]);
            std::vector<Pine> trees;
            const int margin = int(hi * 0.42) + 2; // no tree may be cut by the seam
            for (int k = 0; k < count; ++k) {
                const int x = rng.whole(margin, s.w - 1 - margin);
                trees.push_back({x, int(top[size_t(x)]) + 2, rng.whole(lo, hi)});
            }
            // Taller trees behind, so the small ones overlap them.
            std::sort(trees.begin(), trees.end(),
                      [](const Pine& a, const Pine& b) { return a.height > b.height; });
            for (const Pine& t : trees)
                for (int r = 0; r < t.height; ++r) {
                    const int y = t.base - t.height + r;
                    // Branch tiers: the outline steps out and back every third row.
                    const int half = int(r * 0.42) + (r % 3 == 2 ? 1 : 0);
                    for (int i = -half; i <= half; ++i) {
                        const double level = (i > 0 ? rim + 0.3 : rim + 1.3) + r / depth * 0.5;
                        img.set(t.x + i, y, shades[size_t(dithered(level, t.x + i, y, n, soft))]);
                    }
                }
        }
        out.push_back(std::move(img));
    }
    return out;
}

} // namespace tools::art
