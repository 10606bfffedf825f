#pragma once

#include <optional>
#include <vector>

namespace md {

// Places rectangles one at a time in a fixed page, keeping every largest free
// rectangle left (they overlap), and puts each where it leaves the least over
// along its tighter side. Pictures arrive in the order they are first drawn,
// so there is no sorting them by size first; this packs such a stream far
// tighter than stacking them along a skyline. Nothing placed ever moves.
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
    struct Rect {
        int x, y, w, h;
    };
    void cut(const Rect& used);
    int w_, h_;
    std::vector<Rect> free_;
};

} // namespace md
