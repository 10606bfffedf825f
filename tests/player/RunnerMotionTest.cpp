/*
 * Steps a runner frame by frame over a ground of solid rectangles and compares its feet, speed and
 * phase flags with fixed expectations. Each frame hands the same inputs first to move and then to
 * slideState; tests reach a situation by playing inputs or by overwriting the motion's fields and
 * the rectangles between frames. y grows downwards, so rising means a smaller y and a negative
 * vSpeed. A Runner holds its ground and motion by value, which lets tests copy one to replay a
 * moment.
 */
#include "player/RunnerMotion.hpp"

#include "platform/Compare.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace md {
namespace {

// Ground made of solid rectangles, pixel rows and columns inclusive.
struct Rects : Ground {
    struct R {
        int left, top, right, bottom;
    };
    std::vector<R> rects;
    bool free(const Mask& m, double x, double y) const override {
        // Both ends count as solid: a box ending in row 100 hits a floor starting in row 100, one
        // ending in row 99 is free.
        const PixelBox b = placedBox(m, x, y);
        for (const R& r : rects)
            if (b.left <= r.right && b.right >= r.left && b.top <= r.bottom && b.bottom >= r.top)
                return false;
        return true;
    }
};

// The motion keeps pointers to these masks and copies of a Runner share them, so they must outlive
// the tests.
const Mask kStand = Mask::box(10, 20, 5, 20);
const Mask kSlide = Mask::box(16, 10, 8, 10);

struct Runner {
    Rects ground;
    RunnerMotion m;
    RunnerMotion::Events ev;
    Runner() {
        ground.rects.push_back({-1000, 100, 1000, 200}); // flat floor, top row 100
        m.standMask = &kStand;
        m.slideMask = &kSlide;
        m.bottomLimit = 300;
        // Comes last because the idle frames need the floor and both masks in place.
        settle();
    }
    // One frame of the runner's step: movement, then the slide state.
    void frame(bool up = false, bool down = false, bool panning = false) {
        ev = {};
        m.move(ground, {up, down}, panning, ev);
        m.slideState({up, down}, ev);
    }
    void settle() {
        for (int i = 0; i < 10; ++i)
            frame();
    }
    double feet() const { return m.y; }
    bool grounded() const { return m.onGround(ground); }
};

TEST(RunnerMotion, RestsJustAboveTheGroundRow) {
    Runner r;
    EXPECT_TRUE(r.grounded());
    EXPECT_DOUBLE_EQ(r.m.vSpeed, 0);
    // floor(y) is then 100, which puts the body's lowest row at 99, directly above the floor.
    EXPECT_GE(r.feet(), 100.9);
    EXPECT_LT(r.feet(), 101);
}

// The reach the chunks are designed around.
TEST(RunnerMotion, JumpReach) {
    struct Case {
        const char* name;
        int holdUp;   // frames up is held from the start
        int glideAt;  // frame (after the apex) to press up again, -1 none
        double rise;  // expected rise of the feet
        int airborne; // frames off the ground
    };
    const Case cases[] = {
        {"tap", 1, -1, 41.6, 35},
        {"held", 3, -1, 47.0, 38},
        {"held, glide at the apex", 3, 0, 47.0, 64},
        {"held, glide 3 frames after the apex", 3, 3, 47.0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runner r;
        const double ground = r.feet();
        double top = ground;
        int air = 0, f = 0, apexFrame = -1;
        bool left = false;
        for (; f < 200; ++f) {
            bool up = f < c.holdUp;
            // With the apex seen in frame 20, glideAt 0 presses up from frame 21 on and glideAt 3
            // from frame 24 on.
            if (c.glideAt >= 0 && apexFrame >= 0 && f >= apexFrame + 1 + c.glideAt)
                up = true;
            r.frame(up);
            if (!r.grounded())
                left = true;
            // Waiting for left keeps frames on the ground before takeoff from ending the loop. A
            // runner that never lands fails through its airborne count.
            if (left && r.grounded())
                break;
            if (left)
                ++air;
            if (r.feet() < top)
                top = r.feet();
            if (apexFrame < 0 && left && r.m.vSpeed > 0)
                apexFrame = f;
        }
        EXPECT_NEAR(ground - top, c.rise, 0.6);
        EXPECT_NEAR(air, c.airborne, 1);
    }
}

TEST(RunnerMotion, HoldingUpJumpsOnceAndNeverGlidesWithoutAFreshPress) {
    Runner r;
    int jumps = 0;
    bool glided = false;
    for (int f = 0; f < 150; ++f) {
        const double before = r.m.jump;
        r.frame(true);
        // Counts only the change from 0 to 1, so a jump phase lasting many frames adds one.
        jumps += before == 0 && r.m.jump == 1;
        glided = glided || r.m.slowFalling == 1;
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(glided);
}

TEST(RunnerMotion, ReleasingEarlyEndsTheJumpNineFramesLater) {
    for (auto [hold, phase] : {std::pair{1, 1 + 9}, std::pair{30, 12}}) {
        Runner r;
        int frames = 0;
        r.frame(true);
        ASSERT_EQ(r.m.jump, 1);
        frames = 1;
        // The press above is frame 1, and the comparison reads the count before it is raised. With
        // hold 1 the next frame is already released, and the phase is gone after frame 10; the cap
        // of 40 ends a phase that never stops.
        while (r.m.jump == 1 && frames < 40)
            r.frame(frames < hold), ++frames;
        EXPECT_EQ(frames, phase) << "held " << hold;
    }
}

// A jump phase that a release ends must not leave its time behind: the next
// jump, held as long, rises as high whatever came before it.
TEST(RunnerMotion, EveryJumpRisesTheSameForTheSameHoldAfterAShortTap) {
    // Runs 80 frames whatever the hold, so the runner is back on the ground before the next call
    // measures from there.
    auto rise = [](Runner& r, int hold) {
        const double ground = r.feet();
        double top = ground;
        for (int f = 0; f < 80; ++f) {
            r.frame(f < hold);
            top = std::min(top, r.feet());
        }
        EXPECT_TRUE(r.grounded());
        return ground - top;
    };
    for (int tap : {1, 2, 3}) {
        Runner fresh, tapped;
        rise(tapped, tap);
        EXPECT_EQ(tapped.m.JumpTime, 0) << "tap of " << tap << ": no jump phase, no time in one";
        for (int hold : {1, 3, 20}) {
            // Copies keep the holds apart: each starts from the state right after the tap, not
            // after the previous hold's jump.
            Runner again = tapped;
            Runner first = fresh;
            EXPECT_NEAR(rise(again, hold), rise(first, hold), 1e-9)
                << "tap of " << tap << ", then held " << hold;
        }
    }
}

TEST(RunnerMotion, NoJumpUnderALowCeiling) {
    Runner r;
    // Ceiling 4 px above the head (head top row at floor(y) - 20).
    const int head = static_cast<int>(std::floor(r.feet())) - 20;
    // Resting feet give head 80, so the ceiling fills rows 50 to 75 and rows 76 to 79 stay open.
    // The jump is refused outright, not cut short.
    r.ground.rects.push_back({-1000, head - 30, 1000, head - 5});
    r.frame(true);
    EXPECT_EQ(r.m.jump, 0);
    EXPECT_DOUBLE_EQ(r.m.vSpeed, 0);
}

TEST(RunnerMotion, UpHeldWhileRisingGlidesOnceFalling) {
    Runner r;
    r.frame(true);
    for (int f = 0; f < 11; ++f)
        r.frame(false); // jump phase runs out
    ASSERT_LT(r.m.vSpeed, 0);
    // A fresh press, since up was released during the frames before. It must survive the rest of
    // the rise and take effect once the runner falls, without another press.
    r.frame(true);
    EXPECT_EQ(r.m.slowFalling, 0) << "still rising";
    while (r.m.vSpeed <= 0)
        r.frame(true);
    r.frame(true);
    EXPECT_EQ(r.m.slowFalling, 1);
}

TEST(RunnerMotion, FastFallFromNearTopSpeedHoldsOneIncrementAbove) {
    Runner r;
    r.ground.rects.clear();
    r.ground.rects.push_back({-1000, 290, 1000, 300});
    r.m.y = 0;
    r.m.vSpeed = 5.9;
    r.m.varGrav = 1;
    r.frame(false, true);
    ASSERT_EQ(r.m.fastFalling, 1);
    // One step of 0.3 from 5.9 passes 6. The limit is tested before adding, so the speed stays at
    // 6.2 instead of being cut back to 6.
    EXPECT_NEAR(r.m.vSpeed, 6.2, 1e-9);
    r.frame(false, true);
    EXPECT_NEAR(r.m.vSpeed, 6.2, 1e-9) << "already at or above 6";
    // Started below 6 with the factor 3 in force: one step of 0.9.
    Runner s;
    s.ground.rects = {{-1000, 290, 1000, 300}};
    s.m.y = 0, s.m.vSpeed = 5.9, s.m.fastFalling = 1, s.m.varGrav = 3, s.m.relContDown = 0;
    s.frame(false, true);
    // The factor 3 makes the step 0.9, so the overshoot ends at 6.8.
    EXPECT_NEAR(s.m.vSpeed, 6.8, 1e-9);
    s.frame(false, true);
    EXPECT_NEAR(s.m.vSpeed, 6.8, 1e-9);
}

TEST(RunnerMotion, LandingFromAFastFallWithDownHeldDoesNotSlide) {
    Runner r;
    r.frame(true);
    for (int f = 0; f < 20; ++f)
        r.frame(false);
    // The ground check ends the loop if the runner lands first; the assertion then fails instead
    // of the test hanging.
    while (r.m.fastFalling == 0 && !r.grounded())
        r.frame(false, true);
    ASSERT_EQ(r.m.fastFalling, 1);
    for (int f = 0; f < 40; ++f)
        r.frame(false, true);
    EXPECT_TRUE(r.grounded());
    EXPECT_EQ(r.m.slide, 0);
    // Down must be let go for a frame: the press held through the landing doesn't count as a new
    // one.
    r.frame(false, false);
    r.frame(false, true);
    EXPECT_EQ(r.m.slide, 1);
}

TEST(RunnerMotion, AJumpInTheLandingFrameOfAFastFallGetsOneFrameOfItsGravity) {
    Runner r;
    r.m.y = 60, r.m.vSpeed = 5, r.m.fastFalling = 1, r.m.varGrav = 3, r.m.relContDown = 0;
    // Press up in exactly the frame that lands.
    for (;;) {
        // Plays the next frame on a copy. When the copy's fast fall ends, r still stands one frame
        // before landing, so that frame can be replayed with up pressed.
        Runner probe = r;
        probe.frame(false, true);
        if (probe.m.fastFalling == 0)
            break;
        r = probe;
    }
    r.frame(true, true);
    ASSERT_EQ(r.m.jump, 1);
    ASSERT_EQ(r.m.fastFalling, 0);
    EXPECT_DOUBLE_EQ(r.m.varGrav, 3);
    EXPECT_DOUBLE_EQ(r.m.vSpeed, -3);
    // The factor left over from the fall acts once more: -3 + 3 * 0.3 = -2.1.
    r.frame(true);
    EXPECT_NEAR(r.m.vSpeed, -2.1, 1e-9);
}

TEST(RunnerMotion, UpAndDownTogetherJumpAndSlideAndTheSlideRewindsAtOnce) {
    Runner r;
    r.frame(true, true);
    EXPECT_EQ(r.m.jump, 1);
    EXPECT_EQ(r.m.slide, 1);
    EXPECT_EQ(r.m.iniBackSlide, 1);
}

TEST(RunnerMotion, SlideRunsFortyFiveFramesThenRewinds) {
    Runner r;
    r.m.slideFrames = 8;
    int frames = 0;
    r.frame(false, true);
    ASSERT_EQ(r.m.slide, 1);
    // The frame that started the slide isn't counted here, hence the + 1 below.
    while (r.m.iniBackSlide == 0 && frames < 100)
        r.frame(false, true), ++frames;
    EXPECT_EQ(frames + 1, 45);
    EXPECT_NEAR(r.m.slideImage, 8 - 0.9 + 0.1, 1.0); // held near its last frame
    while (r.m.slide == 1 && frames < 200)
        r.frame(false, true), ++frames;
    EXPECT_EQ(r.m.slide, 0);
    EXPECT_FALSE(r.m.slideShape);
    EXPECT_NEAR(r.m.slideImage, 0.9, 1e-9) << "down still held: the next slide starts at 0.9";
}

TEST(RunnerMotion, GlidingOffALedgeFreezesTheSlide) {
    Runner r;
    r.frame(false, true);
    r.frame(false, true);
    const double image = r.m.slideImage, timer = r.m.slideTimer;
    r.ground.rects.clear(); // the ground falls away
    r.ground.rects.push_back({-1000, 250, 1000, 260});
    r.frame(false, false); // falling
    r.frame(true, false);  // glide
    ASSERT_EQ(r.m.slowFalling, 1);
    // Taken after the glide has begun, because the falling frame before it may still move the
    // slide on.
    const double frozenImage = r.m.slideImage, frozenTimer = r.m.slideTimer;
    for (int f = 0; f < 5; ++f)
        r.frame(true, false);
    EXPECT_EQ(r.m.slide, 1);
    EXPECT_DOUBLE_EQ(r.m.slideImage, frozenImage);
    EXPECT_DOUBLE_EQ(r.m.slideTimer, frozenTimer);
    EXPECT_GE(frozenTimer, timer);
    EXPECT_GE(frozenImage, image - 2);
}

TEST(RunnerMotion, DuringTheCameraPanInputsAreIgnored) {
    Runner r;
    r.m.y = 100, r.m.vSpeed = 0;
    // Six frames cover all four combinations of up and down. The feet start about a pixel above
    // their resting place, so gravity would show as well.
    for (int f = 0; f < 30; ++f)
        r.frame(f % 2 == 0, f % 3 == 0, true);
    EXPECT_DOUBLE_EQ(r.m.y, 100);
    EXPECT_EQ(r.m.jump + r.m.slide + r.m.fastFalling + r.m.slowFalling, 0);
}

} // namespace
} // namespace md
