#pragma once

#include <chrono>

namespace md {

// Holds frames to a rate without drift: each frame has a deadline one period
// after the last, and the pacer sleeps until it, with no spinning. When the
// display's vertical sync paces presents at about the same rate, the pacer runs
// a hair faster and lets the display lead, so that its deadlines never fall just
// after a refresh and cost a frame. It also measures the achieved rate and the
// rate the machine could run at.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Call when a frame's work is done; waits until the next frame is due.
    // syncedToDisplay: the presents already wait for a display refresh near fps.
    void wait(double fps, bool syncedToDisplay = false);

    // After a pause: the next frame is due at once and the rates measured so
    // far stand.
    void resume() { started_ = false; }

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

// Whether vertical sync should pace the frames: the display refreshes at least
// as fast as the room runs (a 144 Hz display still shows a 60 Hz room, each
// frame held to the pacer's deadline). 0 Hz means the display does not say.
bool vsyncSuits(double fps, int refreshHz);
// The display's refresh is the room's rate, give or take a hertz: then it leads.
bool refreshMatches(double fps, int refreshHz);

} // namespace md
