#include "platform/runtime/FrameDebt.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace md {

// Ticks at `hz` (with jitter of up to `jitterMs` either way) for `seconds`.
static long framesRun(double hz, double seconds, double jitterMs, int* most = nullptr) {
    FrameDebt debt;
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> jitter(-jitterMs, jitterMs);
    long frames = 0;
    int largest = 0;
    const long ticks = std::lround(hz * seconds);
    for (long t = 0; t <= ticks; ++t) {
        const int n = debt.owed(1000.0 * double(t) / hz + (t > 0 ? jitter(gen) : 0), 60);
        frames += n;
        largest = std::max(largest, n);
    }
    if (most)
        *most = largest;
    return frames;
}

TEST(FrameDebt, SixtyRuleFramesASecondWhateverTheDisplaysRate) {
    struct Case {
        double hz, jitterMs;
        int mostATick;
    };
    const Case cases[] = {{60, 0, 1},    {60, 0.8, 2}, {59.94, 0.5, 2}, {120, 0.5, 1},
                          {144, 0.5, 1}, {75, 0.3, 2}, {30, 0.5, 3},    {240, 0.2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        int most = 0;
        const long frames = framesRun(c.hz, 60, c.jitterMs, &most);
        // One minute: 3600 frames and the first, give or take the last tick's share.
        EXPECT_NEAR(double(frames), 3601, 2);
        EXPECT_LE(most, c.mostATick);
    }
}

TEST(FrameDebt, ALongGapIsNotMadeUpFor) {
    FrameDebt debt;
    EXPECT_EQ(debt.owed(0, 60), 1);
    EXPECT_EQ(debt.owed(1000.0 / 60, 60), 1);
    // A hidden tab: ten seconds without a tick, then one frame, not six hundred.
    EXPECT_EQ(debt.owed(10000, 60), 1);
    EXPECT_EQ(debt.owed(10000 + 1000.0 / 60, 60), 1);
    // A clock that runs back never owes negative time.
    EXPECT_EQ(debt.owed(5000, 60), 1);
}

TEST(FrameDebt, ForgivenTimeIsNotOwed) {
    FrameDebt debt;
    debt.owed(0, 60);
    debt.owed(10, 60); // 10 ms owed, not yet a frame
    debt.forgive();
    EXPECT_EQ(debt.owed(20, 60), 0);
    EXPECT_EQ(debt.owed(20 + 1000.0 / 60, 60), 1);
}

TEST(FrameDebt, TheRoomsSpeedSetsTheStep) {
    FrameDebt debt;
    debt.owed(0, 30);
    int frames = 0;
    for (int t = 1; t <= 60; ++t)
        frames += debt.owed(1000.0 * t / 60, 30);
    EXPECT_EQ(frames, 30);
}

} // namespace md
