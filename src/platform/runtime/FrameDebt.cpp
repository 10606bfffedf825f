#include "platform/runtime/FrameDebt.hpp"

namespace md {

int FrameDebt::owed(double nowMs, double fps) {
    const double step = 1000.0 / (fps > 0 ? fps : 60);
    if (!started_) {
        started_ = true;
        last_ = nowMs;
        // The first tick shows a frame.
        return 1;
    }
    const double gap = nowMs - last_;
    last_ = nowMs;
    debt_ += gap > kLongestGapMs || gap < 0 ? step : gap;
    int n = 0;
    // A tick a hair early (display clocks jitter) still runs its frame: the
    // difference stays owed, so over time the count is exact.
    while (debt_ >= step - kJitterMs) {
        debt_ -= step;
        ++n;
    }
    return n;
}

} // namespace md
