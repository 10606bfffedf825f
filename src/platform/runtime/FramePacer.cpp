#include "platform/runtime/FramePacer.hpp"

#include <thread>

namespace md {

void FramePacer::wait(double fps) {
    const auto now = Clock::now();
    if (!started_) {
        started_ = true;
        next_ = now;
        windowStart_ = now;
        frameStart_ = now;
    }
    busySeconds_ += std::chrono::duration<double>(now - frameStart_).count();
    ++framesInWindow_;

    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    next_ += period;
    // Far behind (a debugger stop, a dragged window): start afresh rather than race.
    if (now - next_ > std::chrono::milliseconds(250))
        next_ = now;
    const auto spinFrom = next_ - std::chrono::microseconds(1500);
    if (Clock::now() < spinFrom)
        std::this_thread::sleep_until(spinFrom);
    while (Clock::now() < next_)
        std::this_thread::yield();

    frameStart_ = Clock::now();
    const double window = std::chrono::duration<double>(frameStart_ - windowStart_).count();
    if (window >= 1.0) {
        achieved_ = framesInWindow_ / window;
        uncapped_ = busySeconds_ > 0 ? framesInWindow_ / busySeconds_ : achieved_;
        framesInWindow_ = 0;
        busySeconds_ = 0;
        windowStart_ = frameStart_;
    }
}

} // namespace md
