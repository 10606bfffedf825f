/*
 * Runs the two view shakes in a bare world with one small room and checks the view after each
 * frame. Shake swings around the origin and ends there, whatever the view was before; ShakeGame
 * swings around a shifted, smaller view and puts back the one it found. Both must live for exactly
 * kFrames frames.
 */
#include "fx/Shake.hpp"

#include "Harness.hpp"
#include "fx/ShakeGame.hpp"

#include <gtest/gtest.h>
#include <set>

namespace md::test {
namespace {

struct ShakeWorld : ::testing::Test {
    // Declared before the world, which is built from it and so must also be destroyed first.
    Services sv;
    World world{sv.get()};
    void SetUp() override {
        world.defineRoom(0, {"menu", 640, 360, 640, 360, nullptr});
        world.startIn(0);
    }
};

TEST_F(ShakeWorld, ShakeJittersAroundTheOriginAndLeavesTheViewThere) {
    // Starts away from the origin to show that the old position is neither used nor restored.
    world.view().left = 37.25;
    world.view().top = -12.5;
    world.create<Shake>(0, 0);
    std::set<double> lefts;
    // Stops one frame short of kFrames, so the shake still exists afterwards and the next frame
    // must remove it.
    for (int f = 1; f < Shake::kFrames; ++f) {
        world.frame();
        const View& v = world.view();
        EXPECT_GE(v.left, -2);
        EXPECT_LT(v.left, 2);
        EXPECT_GE(v.top, -2);
        EXPECT_LT(v.top, 2);
        EXPECT_EQ(v.width, 640);
        EXPECT_EQ(v.height, 360);
        lefts.insert(v.left);
    }
    EXPECT_GT(lefts.size(), 20u); // it jitters, it does not just move
    EXPECT_EQ(world.count<Shake>(), 1u);
    world.frame();
    EXPECT_EQ(world.count<Shake>(), 0u);
    EXPECT_EQ(world.view().left, 0);
    EXPECT_EQ(world.view().top, 0);
}

TEST_F(ShakeWorld, ShakeDrawsFromTheVisualStreamOnly) {
    const RandomStream game = sv.random.game;
    world.create<Shake>(0, 0);
    for (int f = 0; f < 5; ++f)
        world.frame();
    RandomStream untouched = game;
    EXPECT_EQ(sv.random.game.integer(1000000), untouched.integer(1000000));
}

TEST_F(ShakeWorld, ShakeGameJoltsAndZoomsThenRestoresTheViewExactly) {
    // Values with no exact binary form, so undoing the shift by arithmetic
    // would not give them back.
    const View start{61.1, 0.3, 192, 108};
    world.view() = start;
    world.create<ShakeGame>(0, 0);
    const View& v = world.view();
    // The jolt comes on creation, before a frame runs: left goes from 61.1 to 62.6, top from 0.3
    // to -1.2.
    EXPECT_DOUBLE_EQ(v.left, start.left + 1.5);
    EXPECT_DOUBLE_EQ(v.top, start.top - 1.5);
    EXPECT_EQ(v.width, 190.5);
    EXPECT_EQ(v.height, 106.5);
    for (int f = 1; f < ShakeGame::kFrames; ++f) {
        world.frame();
        // The jitter is 0.75 either way around the 1.5 shift, while the size stays fixed.
        EXPECT_GE(v.left, start.left + 0.75);
        EXPECT_LT(v.left, start.left + 2.25);
        EXPECT_GE(v.top, start.top - 2.25);
        EXPECT_LT(v.top, start.top - 0.75);
        EXPECT_EQ(v.width, 190.5);
        EXPECT_EQ(v.height, 106.5);
    }
    EXPECT_EQ(world.count<ShakeGame>(), 1u);
    world.frame();
    EXPECT_EQ(world.count<ShakeGame>(), 0u);
    EXPECT_EQ(v.left, start.left);
    EXPECT_EQ(v.top, start.top);
    EXPECT_EQ(v.width, start.width);
    EXPECT_EQ(v.height, start.height);
}

} // namespace
} // namespace md::test
