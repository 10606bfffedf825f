#include "platform/runtime/FramePacer.hpp"

#include "platform/Compare.hpp"

#include <cmath>
#include <thread>

namespace md {

void FramePacer::wait(double fps, bool syncedToDisplay) {
    const auto now = Clock::now();
    if (!started_) {
        started_ = true;
        next_ = now;
        windowStart_ = now;
        frameStart_ = now;
    }
    busySeconds_ += std::chrono::duration<double>(now - frameStart_).count();
    ++framesInWindow_;

    // Half a percent early: a display that refreshes at 59.94 Hz or 60.02 Hz
    // then always holds the frame, never the pacer.
    const double rate = syncedToDisplay ? fps * 1.005 : fps;
    next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    // Far behind (a debugger stop, a dragged window, a display that leads):
    // start afresh rather than race.
    if (now - next_ > std::chrono::milliseconds(250))
        next_ = now;
    std::this_thread::sleep_until(next_);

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

bool vsyncSuits(double fps, int refreshHz) {
    return refreshHz > 0 && le(fps, refreshHz + 1.0);
}

bool refreshMatches(double fps, int refreshHz) {
    return refreshHz > 0 && le(std::fabs(fps - refreshHz), 1.0);
}

} // namespace md
