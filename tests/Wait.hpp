#pragma once

// Waiting for a condition in tests that use real time: a busy machine may be
// many times slower than an idle one, so every wait has a generous limit and
// ends as soon as what it waits for is there.

#include <chrono>
#include <thread>

namespace md::test {

class Deadline {
public:
    explicit Deadline(double seconds)
        : end_(std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(seconds))) {}
    bool passed() const { return std::chrono::steady_clock::now() >= end_; }

private:
    std::chrono::steady_clock::time_point end_;
};

// Polls `ready` until it holds or `seconds` passed; whether it held.
template <class Ready> bool waitUntil(Ready ready, double seconds, double pollSeconds = 0.01) {
    for (Deadline d(seconds);;) {
        if (ready())
            return true;
        if (d.passed())
            return false;
        std::this_thread::sleep_for(std::chrono::duration<double>(pollSeconds));
    }
}

} // namespace md::test
