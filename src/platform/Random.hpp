#pragma once

#include <cstdint>

namespace md {

// One stream of pseudo-random numbers. Our own distributions, not <random>'s,
// so a seed plays the same run with every standard library.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    // A whole number from 0 to n inclusive, each equally likely.
    int64_t integer(int64_t n);
    // A whole number from lo to hi inclusive.
    int64_t range(int64_t lo, int64_t hi) { return lo + integer(hi - lo); }
    // A real number in [a, b).
    double real(double a, double b);

private:
    uint64_t next();
    uint64_t state_[4]{};
};

// The game's stream drives everything that changes a run; the visual stream
// drives particles and shakes, so turning effects off never changes a replay.
struct Random {
    RandomStream game;
    RandomStream visual;

    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed) {
        game.reseed(seed);
        visual.reseed(seed ^ 0x9e3779b97f4a7c15ull);
    }
};

// A seed from the system clock and address noise, for games started without --seed.
uint64_t systemSeed();

} // namespace md
