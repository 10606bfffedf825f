/*
 * Produces the game's random numbers: splitmix spreads a seed over the four state words, next
 * steps that state, and integer and real shape its output.
 */
#include "platform/Random.hpp"

#include <chrono>

namespace md {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void RandomStream::reseed(uint64_t seed) {
    // splitmix moves `seed` on each time, so the words differ and cannot all be zero, a state next
    // would never leave.
    for (auto& s : state_)
        s = splitmix(seed);
}

// xoshiro256**
uint64_t RandomStream::next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int64_t RandomStream::integer(int64_t n) {
    // Draws nothing, so the stream stays where it was.
    if (n <= 0)
        return 0;
    const uint64_t span = static_cast<uint64_t>(n) + 1;
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For n = 5 the span is 6 and the top four 64-bit values are drawn again, leaving a multiple
    // of 6.
    uint64_t v;
    do {
        v = next();
    } while (v >= limit);
    return static_cast<int64_t>(v % span);
}

double RandomStream::real(double a, double b) {
    // The top 53 bits fit a double exactly, giving 0 up to just under 1.
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return a + (b - a) * unit;
}

uint64_t systemSeed() {
    uint64_t x =
        static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    int local = 0;
    x ^= reinterpret_cast<uintptr_t>(&local);
    return splitmix(x);
}

} // namespace md
