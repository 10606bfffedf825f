#pragma once

#include <cstdint>
#include <vector>

namespace md {

// The box round a frame's visible pixels, in the frame's own pixels (x1, y1
// exclusive); empty when the frame shows nothing.
struct FrameBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int w() const { return x1 - x0; }
    int h() const { return y1 - y0; }
    bool empty() const { return x1 <= x0; }
    bool operator==(const FrameBox&) const = default;
};

// Every frame's box, from a strip of RGBA32 frames side by side.
std::vector<FrameBox> frameBoxes(const std::vector<uint32_t>& strip, int frameW, int frameH,
                                 int frames);

// The boxes' pixels alone, frame after frame, each box row after row. A clear
// pixel keeps no colour: it draws as nothing whatever its colour, and a colour
// fewer leaves more pictures within a palette.
std::vector<uint32_t> boxPixels(const std::vector<uint32_t>& strip, int frameW,
                                const std::vector<FrameBox>& boxes);

} // namespace md
