#pragma once

namespace md {

// Rule frames owed to a clock that ticks at the display's pace: whatever the
// display's rate (60, 120, 144 Hz or an uneven one), the rules run at their own
// frames a second, zero or more of them a tick, with nothing ever waited for.
class FrameDebt {
public:
    // A gap longer than this (a stall, a hidden tab) is not made up for.
    static constexpr double kLongestGapMs = 250;

    // The rule frames to run now, `nowMs` on a monotonic clock, at `fps`.
    int owed(double nowMs, double fps);
    // Starts afresh: the time since the last tick is not owed (a pause).
    void forgive() { debt_ = 0; }

private:
    // How early a tick may come and still count as a whole frame's.
    static constexpr double kJitterMs = 1;
    bool started_ = false;
    double last_ = 0, debt_ = 0;
};

} // namespace md
