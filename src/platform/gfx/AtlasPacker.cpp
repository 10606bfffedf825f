/*
 * Packs rectangles into a fixed area by keeping a list of the free rectangles left, which may
 * overlap. A placement takes the free rectangle that fits most tightly, then cuts the used area
 * out of all those it touches, so later placements cannot land on it.
 */
#include "platform/gfx/AtlasPacker.hpp"

#include <algorithm>
#include <climits>

namespace md {

namespace {

bool contains(const auto& outer, const auto& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

AtlasPacker::AtlasPacker(int w, int h) : w_(w), h_(h) {
    if (w > 0 && h > 0)
        free_.push_back({0, 0, w, h});
}

std::optional<AtlasPacker::Spot> AtlasPacker::place(int w, int h) {
    if (w <= 0 || h <= 0)
        return std::nullopt;
    const Rect* best = nullptr;
    int bestShort = INT_MAX, bestLong = INT_MAX;
    for (const Rect& f : free_) {
        if (w > f.w || h > f.h)
            continue;
        // For 30x20, a free 100x25 leaves 70 and 5, a free 40x40 leaves 10 and 20. The smaller gap
        // decides, 5 against 10, so the first wins; the larger gap settles ties.
        const int a = f.w - w, b = f.h - h;
        const int shorter = std::min(a, b), longer = std::max(a, b);
        if (shorter < bestShort || (shorter == bestShort && longer < bestLong))
            best = &f, bestShort = shorter, bestLong = longer;
    }
    if (!best)
        return std::nullopt;
    // Copied before cut, which rebuilds free_ and leaves best dangling.
    const Spot spot{best->x, best->y};
    cut({spot.x, spot.y, w, h});
    return spot;
}

void AtlasPacker::cut(const Rect& used) {
    std::vector<Rect> next;
    // Taking 30x20 from the corner of 100x100 leaves 70x100 beside it and 100x80 below. Both keep
    // their full length and overlap, so either can still take a large piece.
    for (const Rect& f : free_) {
        const bool apart = used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h ||
                           used.y + used.h <= f.y;
        if (apart) {
            next.push_back(f);
            continue;
        }
        // What is left of f on each side of the rectangle taken out of it.
        if (used.x > f.x)
            next.push_back({f.x, f.y, used.x - f.x, f.h});
        if (used.x + used.w < f.x + f.w)
            next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
        if (used.y > f.y)
            next.push_back({f.x, f.y, f.w, used.y - f.y});
        if (used.y + used.h < f.y + f.h)
            next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
    }
    // A free rectangle inside another says nothing more; of two equal ones, one stays.
    free_.clear();
    for (size_t i = 0; i < next.size(); ++i) {
        bool inside = false;
        for (size_t j = 0; j < next.size() && !inside; ++j)
            inside = j != i && contains(next[j], next[i]) && (j < i || !contains(next[i], next[j]));
        if (!inside)
            free_.push_back(next[i]);
    }
}

} // namespace md
