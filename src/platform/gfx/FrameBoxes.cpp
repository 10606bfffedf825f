/*
 * Finds the tight box of visible pixels in each frame of a side-by-side strip, then copies just
 * those boxes out into one packed array. The boxes from the first step drive the second, which
 * relies on there being one per frame, in strip order.
 */
#include "platform/gfx/FrameBoxes.hpp"

#include <algorithm>

namespace md {

namespace {

uint8_t alphaOf(uint32_t rgba) {
    return reinterpret_cast<const uint8_t*>(&rgba)[3]; // RGBA32 is bytes R, G, B, A
}

} // namespace

std::vector<FrameBox> frameBoxes(const std::vector<uint32_t>& strip, int frameW, int frameH,
                                 int frames) {
    // Boxes start inside out, so the first visible pixel sets both edges through min and max.
    std::vector<FrameBox> boxes(size_t(std::max(frames, 0)), FrameBox{frameW, frameH, 0, 0});
    const size_t stripW = size_t(frameW) * boxes.size();
    if (frameW <= 0 || frameH <= 0 || strip.size() < stripW * size_t(frameH))
        return std::vector<FrameBox>(boxes.size());
    for (int y = 0; y < frameH; ++y)
        for (size_t f = 0; f < boxes.size(); ++f) {
            const uint32_t* p = strip.data() + size_t(y) * stripW + f * size_t(frameW);
            int a = 0, b = frameW;
            while (a < b && alphaOf(p[a]) == 0)
                ++a;
            if (a == b)
                continue;
            // Needs no bound, since the pixel at a is visible. Alphas 0 0 9 9 0 give a = 2 and b =
            // 4.
            while (alphaOf(p[b - 1]) == 0)
                --b;
            FrameBox& box = boxes[f];
            box.x0 = std::min(box.x0, a), box.x1 = std::max(box.x1, b);
            box.y0 = std::min(box.y0, y), box.y1 = y + 1;
        }
    // A frame with nothing visible is still inside out; zeroing it keeps w() and h() from being
    // negative when boxPixels turns them into sizes.
    for (FrameBox& box : boxes)
        if (box.empty())
            box = {};
    return boxes;
}

std::vector<uint32_t> boxPixels(const std::vector<uint32_t>& strip, int frameW,
                                const std::vector<FrameBox>& boxes) {
    size_t n = 0;
    for (const FrameBox& b : boxes)
        n += size_t(b.w()) * size_t(b.h());
    std::vector<uint32_t> out;
    out.reserve(n);
    // The row stride comes from the number of boxes, so empty ones must stay in the list.
    const size_t stripW = size_t(frameW) * boxes.size();
    for (size_t f = 0; f < boxes.size(); ++f) {
        const FrameBox& b = boxes[f];
        for (int y = b.y0; y < b.y1; ++y) {
            const uint32_t* row = strip.data() + size_t(y) * stripW + f * size_t(frameW);
            for (int x = b.x0; x < b.x1; ++x)
                out.push_back(alphaOf(row[x]) ? row[x] : 0u);
        }
    }
    return out;
}

} // namespace md
