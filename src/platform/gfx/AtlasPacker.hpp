#pragma once

#include <optional>
#include <vector>

namespace md {

// Places rectangles one at a time in a fixed page, each as low as it goes and
// then as far left (a skyline), so that small pictures fill the room left
// under the large ones. Nothing placed ever moves.
class AtlasPacker {
public:
    AtlasPacker(int w, int h);

    struct Spot {
        int x = 0, y = 0;
    };
    // Where a w x h rectangle goes, or nothing when the page has no room for it.
    std::optional<Spot> place(int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }

private:
    struct Span {
        int x, y, w; // the skyline is at height y from x to x + w
    };
    int w_, h_;
    std::vector<Span> sky_;
};

} // namespace md
