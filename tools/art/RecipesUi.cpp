/*
 * Computes overlay and interface pictures pixel by pixel from the parameters of a sprite block.
 * The four recipes share no state and can run in any order. Only the panel asks the library for
 * another sprite, and only it draws random numbers, from a seed in its block, so repeated builds
 * give the same picture. The flash returns a single frame, while the others vary their frames by
 * style, light phase or flag kind.
 */
#include "Noise.hpp"
#include "Recipes.hpp"
#include "common/Error.hpp"

#include <algorithm>

namespace tools::art {

// Flash: one colour whose opacity falls off from a centre, for additive washes.
std::vector<Image> recipeFlash(const SpriteSource& s, Library& lib) {
    Rgba c = lib.colour(s, s.str("colour", "moon"));
    const double cx = s.num("x", s.w / 2.0), cy = s.num("y", s.h / 2.0);
    const double radius = s.num("radius", s.w / 2.0);
    const double inner = s.num("inner", 255), outer = s.num("outer", 160);
    Image img(s.w, s.h);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            // Distances run from pixel centres, and the vertical one is stretched by 1.6, so the
            // glow is an ellipse wider than it is tall.
            const double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) * 1.6;
            const double t = std::min(1.0, std::sqrt(dx * dx + dy * dy) / radius);
            // Squaring t keeps the middle strong and puts most of the fall near the rim: with the
            // defaults, half the radius still gives 231 of 255. Past the radius t stays at 1, so
            // the outer opacity fills the rest.
            c.a = uint8_t(inner + (outer - inner) * t * t + 0.5);
            img.set(x, y, c);
        }
    return {img};
}

// Veil: the results backdrop. A dark wash over the view and a light band behind the
// three values, so that black text stays readable over dark ground. Frames differ in
// how the wash and the band's edge are patterned.
std::vector<Image> recipeVeil(const SpriteSource& s, Library& lib) {
    const Rgba dark = lib.colour(s, s.str("dark", "ink"));
    const Rgba light = lib.colour(s, s.str("light", "moon"));
    const Rgba edge = lib.colour(s, s.str("edge", "haze"));
    const int band = int(s.num("band", s.h - 28));
    std::vector<Image> out;
    const auto styles = s.words("styles");
    // The loop below indexes styles by frame, so the counts have to match.
    if (int(styles.size()) != frameCount(s))
        throw Error(s.where() + ": styles must name one style per frame");
    for (int f = 0; f < frameCount(s); ++f) {
        const std::string& style = styles[size_t(f)];
        Image img(s.w, s.h);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const double dx = (x - s.w / 2.0) / (s.w / 2.0), dy = (y - s.h / 2.0) / (s.h / 2.0);
                // The wash is 55% opaque at the centre and reaches full opacity where the squared
                // distances sum to 1, as at the middle of each side.
                const double vig = std::min(1.0, 0.55 + 0.45 * (dx * dx + dy * dy));
                Rgba c = dark;
                double a = 255 * vig;
                // Diagonal stripes repeat every 9 steps of x + y: 3 thinned, then 6 at full
                // strength. A style name that matches none of the tests gives the plain wash and a
                // straight band.
                if (style == "stripes" && ((x + y) / 3) % 3 == 0)
                    a *= 0.6;
                if (style == "dots" && x % 4 == 0 && y % 4 == 0)
                    a *= 0.4;
                int ragged = 0;
                // Lowers the top of the band by 0 to 5 rows. It depends on x alone, so each column
                // has exactly one edge pixel.
                if (style == "torn")
                    ragged = int(2.5 + 2.5 * std::sin(x * 0.7) * std::sin(x * 0.23));
                if (y >= band + ragged) {
                    c = y == band + ragged ? edge : light;
                    a = 255;
                }
                c.a = uint8_t(std::clamp(a, 0.0, 255.0));
                img.set(x, y, c);
            }
        out.push_back(std::move(img));
    }
    return out;
}

// Panel: a painted tile stretched by nine-slice (its corners kept, its edges and
// middle repeated), with lights along the frame that twinkle from frame to frame.
std::vector<Image> recipePanel(const SpriteSource& s, Library& lib) {
    const Built& tile = lib.need(s.str("tile", ""), s.where());
    const int c = int(s.num("corner", 4));
    // At least one pixel must remain between the corners, since srcCoord takes a remainder by that
    // width; a corner of 4 needs a tile of 9 or more.
    if (tile.w < 2 * c + 1 || tile.h < 2 * c + 1)
        throw Error(s.where() + ": the tile is too small for its corners");
    const Image& t = tile.frames[0];
    // Maps a panel coordinate to a tile coordinate along one axis. With corner 4, tile 12 and
    // panel 20, 3 stays 3, 9 falls in the repeated middle and becomes 5, and 16 becomes 8, the
    // start of the far corner.
    auto srcCoord = [c](int v, int size, int tileSize) {
        if (v < c)
            return v;
        if (v >= size - c)
            return tileSize - (size - v);
        return c + (v - c) % (tileSize - 2 * c);
    };
    Image base(s.w, s.h);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            base.set(x, y, t.at(srcCoord(x, s.w, tile.w), srcCoord(y, s.h, tile.h)));

    std::vector<Rgba> lights;
    for (const auto& name : s.words("lights"))
        lights.push_back(lib.colour(s, name));
    const int inset = int(s.num("inset", 2)), step = int(s.num("step", 8));
    std::vector<std::pair<int, int>> spots;
    // Lights come in pairs on opposite sides, starting half a step past the corner: corner 4, step
    // 8 and width 40 put them at x 8, 16, 24 and 32.
    for (int x = c + step / 2; x < s.w - c; x += step) {
        spots.push_back({x, inset});
        spots.push_back({x, s.h - 1 - inset});
    }
    for (int y = c + step / 2; y < s.h - c; y += step) {
        spots.push_back({inset, y});
        spots.push_back({s.w - 1 - inset, y});
    }
    std::vector<Image> out;
    const int frames = frameCount(s);
    Rng rng(uint64_t(s.num("seed", 1)));
    std::vector<int> phase;
    // Phases are drawn once, before the frames, so each light keeps its own offset through the
    // whole cycle.
    for (size_t k = 0; k < spots.size(); ++k)
        phase.push_back(rng.whole(0, frames - 1));
    for (int f = 0; f < frames; ++f) {
        Image img = base;
        if (!lights.empty())
            for (size_t k = 0; k < spots.size(); ++k) {
                // Each light steps through the list on its own phase: a slow shimmer.
                const int i = (f + phase[k]) % frames;
                // An index past the list leaves the tile's pixel showing: with 4 frames and 2
                // colours, each light is on for two frames and off for two.
                if (i < int(lights.size()))
                    img.set(spots[k].first, spots[k].second, lights[size_t(i)]);
            }
        out.push_back(std::move(img));
    }
    return out;
}

namespace {

// Fills the inside of the picture by flag kind, then frames it in ink. The five colours are looked
// up whichever kind is asked for.
void paintFlag(Image& img, const std::string& kind, const SpriteSource& s, Library& lib) {
    const Rgba red = lib.colour(s, "rose"), gold = lib.colour(s, "gold");
    const Rgba white = lib.colour(s, "moon"), blue = lib.colour(s, "indigo");
    const Rgba ink = lib.colour(s, "ink");
    const int w = img.w, h = img.h;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            Rgba c = white;
            // Position inside the border as fractions between 0 and 1, taken at pixel centres, so
            // the stripes scale with the sprite.
            const double u = (x - 1 + 0.5) / (w - 2), v = (y - 1 + 0.5) / (h - 2);
            if (kind == "es") {
                c = v < 0.25 || v >= 0.75 ? red : gold;
            } else if (kind == "cat") {
                // Nine stripes, numbered 0 to 8; the odd ones are red, so gold lies at both the
                // top and the bottom.
                c = int(v * 9) % 2 == 1 ? red : gold;
            } else if (kind == "uk") {
                // Back to pixels from the centre, so the crosses keep their thickness at any
                // sprite size. The distance to a diagonal is measured vertically.
                const double du = (u - 0.5) * (w - 2), dv = (v - 0.5) * (h - 2);
                const double slope = double(h - 2) / (w - 2);
                const double d1 = std::abs(dv - du * slope), d2 = std::abs(dv + du * slope);
                const double diag = std::min(d1, d2);
                c = blue;
                // Each test paints over the ones before it: white before the narrower red, and the
                // diagonals before the upright cross that covers them.
                if (diag < 2.0)
                    c = white;
                if (diag < 0.8)
                    c = red;
                if (std::abs(du) < 3.5 || std::abs(dv) < 3.5)
                    c = white;
                if (std::abs(du) < 2 || std::abs(dv) < 2)
                    c = red;
            } else {
                throw Error(s.where() + ": no flag called " + kind);
            }
            img.set(x, y, c);
        }
    for (int x = 0; x < w; ++x)
        img.set(x, 0, ink), img.set(x, h - 1, ink);
    for (int y = 0; y < h; ++y)
        img.set(0, y, ink), img.set(w - 1, y, ink);
}

} // namespace

// Flags: one flag per frame, named by the "flags" line (uk, es, cat).
std::vector<Image> recipeFlags(const SpriteSource& s, Library& lib) {
    std::vector<Image> out;
    // The number of frames follows the words on this line, not the block's frame count.
    for (const auto& kind : s.words("flags")) {
        Image img(s.w, s.h);
        paintFlag(img, kind, s, lib);
        out.push_back(std::move(img));
    }
    return out;
}

} // namespace tools::art
