#pragma once

#include <chrono>

namespace md {

// Holds frames to a rate without drift: each frame has a deadline one period
// after the last, and the pacer sleeps most of the wait and spins the last
// fraction of a millisecond. It also measures the achieved rate and the rate the
// machine could run at.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Call when a frame's work is done; waits until the next frame is due.
    void wait(double fps);

    double achievedFps() const { return achieved_; }
    double uncappedFps() const { return uncapped_; }

private:
    Clock::time_point next_{};
    Clock::time_point frameStart_{};
    Clock::time_point windowStart_{};
    bool started_ = false;
    int framesInWindow_ = 0;
    double busySeconds_ = 0;
    double achieved_ = 60, uncapped_ = 60;
};

} // namespace md
