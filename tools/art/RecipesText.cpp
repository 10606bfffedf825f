/*
 * Renders a line of text as sprite frames in two stages. The glyphs are first laid out into a 1x
 * bit grid, and every later question about a pixel is answered by mapping it back onto that grid.
 * The shadow is painted before the letters and their outline, so they cover it where they overlap.
 * Nothing random is involved, and one picture serves all frames.
 */
#include "Recipes.hpp"
#include "common/Error.hpp"

#include <algorithm>

namespace tools::art {

namespace {

// The silhouette of a line of glyphs at 1x: true where a glyph pixel is set.
struct Bits {
    int w = 0, h = 0;
    std::vector<char> on;
    bool at(int x, int y) const {
        // Anything outside the grid reads as unset, so callers may probe past its edges without
        // checking.
        return x >= 0 && y >= 0 && x < w && y < h && on[size_t(y) * w + x];
    }
};

Bits layout(const std::string& text, const SourceSet& set, int spacing, const std::string& where) {
    int height = 0;
    std::vector<const Glyph*> gs;
    for (char ch : text) {
        if (ch == ' ') {
            // A null entry stands for a space, which takes 3 columns in both loops below.
            gs.push_back(nullptr);
            continue;
        }
        auto it = set.glyphs.find(std::string(1, ch));
        if (it == set.glyphs.end())
            throw Error(where + ": no glyph for '" + std::string(1, ch) + "'");
        gs.push_back(&it->second);
        height = std::max(height, int(it->second.rows.size()));
    }
    Bits b;
    b.h = height;
    // Spacing goes between entries but not after the last: widths 5, 3 and 5 with spacing 1 give
    // 15.
    for (size_t i = 0; i < gs.size(); ++i)
        b.w += (gs[i] ? gs[i]->width() : 3) + (i + 1 < gs.size() ? spacing : 0);
    b.on.assign(size_t(b.w) * b.h, 0);
    int x0 = 0;
    for (const Glyph* g : gs) {
        // Glyphs share their top row, so a shorter one leaves the rows beneath it unset.
        if (g)
            for (int y = 0; y < int(g->rows.size()); ++y)
                for (int x = 0; x < g->width(); ++x)
                    if (g->rows[size_t(y)][size_t(x)] == 'x')
                        b.on[size_t(y) * b.w + x0 + x] = 1;
        x0 += (g ? g->width() : 3) + spacing;
    }
    return b;
}

} // namespace

// Text in the pixel font: each glyph pixel becomes a scale x scale block, filled
// with a top-to-bottom run of colours, ringed by a one-pixel outline and dropped
// onto a shadow.
std::vector<Image> recipeText(const SpriteSource& s, Library& lib) {
    std::string text;
    for (const auto& w : s.words("text"))
        text += (text.empty() ? "" : " ") + w;
    const int scale = int(s.num("scale", 1)), spacing = int(s.num("spacing", 1));
    const Bits b = layout(text, lib.sources(), spacing, s.where());
    std::vector<Rgba> fill;
    for (const auto& name : s.words("fill"))
        fill.push_back(lib.colour(s, name));
    if (fill.empty())
        throw Error(s.where() + ": fill lists no colours");
    const int tw = b.w * scale, th = b.h * scale;
    int ox = int(s.num("x", (s.w - tw) / 2)), oy = int(s.num("y", (s.h - th) / 2));
    auto solid = [&](int x, int y) {
        // Integer division rounds towards zero, so at scale 3 the pixel just left of ox would map
        // to column 0; the comparisons with ox and oy keep it out.
        return b.at((x - ox) / scale, (y - oy) / scale) && x >= ox && y >= oy;
    };

    Image img(s.w, s.h);
    const auto shadow = s.words("shadow");
    const auto outline = s.str("outline", "");
    // True for the letters and, when an outline is named, for the eight neighbours of each letter
    // pixel. The shadow uses it too, so it takes the outlined shape.
    auto inked = [&](int x, int y) {
        if (solid(x, y))
            return true;
        if (outline.empty())
            return false;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                if (solid(x + i, y + j))
                    return true;
        return false;
    };
    if (shadow.size() == 3) {
        const Rgba sc = lib.colour(s, shadow[0]);
        const int dx = std::stoi(shadow[1]), dy = std::stoi(shadow[2]);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (inked(x - dx, y - dy))
                    img.set(x, y, sc);
    }
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            if (solid(x, y)) {
                const int row = (y - oy) / scale;
                // Spreads the colours evenly over the glyph rows: with 7 rows and 3 colours, rows
                // 0-2 take the first, 3-4 the second and 5-6 the third. A row is below b.h, so the
                // index stays inside the list.
                img.set(x, y, fill[size_t(row * int(fill.size()) / b.h)]);
            } else if (inked(x, y)) {
                img.set(x, y, lib.colour(s, outline));
            }
        }
    return std::vector<Image>(size_t(frameCount(s)), img);
}

} // namespace tools::art
