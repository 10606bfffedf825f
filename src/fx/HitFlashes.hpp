#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace md {

class Canvas;

// A hit's bright picture, left for a few frames where the thing hit was: a
// stomped walker, the runner at its death. Only ever drawn; nothing of the game
// reads it, so it stays out of every report.
class HitFlashes {
public:
    void add(std::string_view sprite, double frame, double x, double y, double xscale);
    // Draws them and ages them a frame; they drift with the world, scroll units a frame.
    void draw(Canvas& c, double scroll);
    bool empty() const { return flashes_.empty(); }

    static constexpr int kFrames = 10;

private:
    struct Flash {
        std::string sprite;
        double frame = 0, x = 0, y = 0, xscale = 1;
        int age = 0;
    };
    std::vector<Flash> flashes_;
};

// Drawn only: the runner's squash as it lands and stretch as it leaves the
// ground, from the vertical speed it is drawn with frame by frame.
class Squash {
public:
    void see(double vSpeed, bool alive);
    double xscale() const { return 1 + kDepth * amount_; }
    double yscale() const { return 1 - kDepth * amount_; }

private:
    static constexpr double kDepth = 0.22;
    double lastVSpeed_ = 0;
    double amount_ = 0; // > 0 squashed, < 0 stretched
};

} // namespace md
