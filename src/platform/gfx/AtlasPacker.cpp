#include "platform/gfx/AtlasPacker.hpp"

#include <algorithm>
#include <climits>

namespace md {

AtlasPacker::AtlasPacker(int w, int h) : w_(w), h_(h) {
    sky_.push_back({0, 0, w});
}

std::optional<AtlasPacker::Spot> AtlasPacker::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > w_ || h > h_)
        return std::nullopt;
    size_t best = sky_.size();
    int bestY = INT_MAX, bestX = INT_MAX;
    for (size_t i = 0; i < sky_.size(); ++i) {
        const int x = sky_[i].x;
        if (x + w > w_)
            break;
        // The rectangle rests on the highest span under it.
        int y = 0;
        for (size_t j = i; j < sky_.size() && sky_[j].x < x + w; ++j)
            y = std::max(y, sky_[j].y);
        if (y + h <= h_ && (y < bestY || (y == bestY && x < bestX)))
            best = i, bestY = y, bestX = x;
    }
    if (best == sky_.size())
        return std::nullopt;

    // The new span replaces what it covers; a span it covers in part keeps the rest.
    const int right = bestX + w;
    size_t end = best;
    while (end < sky_.size() && sky_[end].x + sky_[end].w <= right)
        ++end;
    if (end < sky_.size() && sky_[end].x < right) {
        sky_[end].w -= right - sky_[end].x;
        sky_[end].x = right;
    }
    sky_.erase(sky_.begin() + std::ptrdiff_t(best), sky_.begin() + std::ptrdiff_t(end));
    sky_.insert(sky_.begin() + std::ptrdiff_t(best), Span{bestX, bestY + h, w});
    // Neighbours at one height are one span.
    for (size_t i = 1; i < sky_.size();)
        if (sky_[i - 1].y == sky_[i].y) {
            sky_[i - 1].w += sky_[i].w;
            sky_.erase(sky_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    return Spot{bestX, bestY};
}

} // namespace md
