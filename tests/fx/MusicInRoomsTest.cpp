// The music through the real rooms: the menu brings the first layer up;
// roomGame mixes after it has found the phase, in the same step, and the end
// of the run takes over.
#include "Harness.hpp"
#include "platform/Compare.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

constexpr double kG = 0.12;
constexpr double kStep = kG / 180;

TEST(MenuMusic, TheFirstLayerComesUpOverTheMenusFirstNinetyFrames) {
    test::Harness h({.firstRoom = rm_menu});
    for (int f = 1; f <= 90; ++f) {
        h.frames(1);
        ASSERT_NEAR(G.volMus1, kG / 90 * f, 1e-9) << "menu frame " << f;
        ASSERT_EQ(h.audio().trackGain("snd_music_1"), G.volMus1);
    }
    h.frames(30);
    EXPECT_NEAR(G.volMus1, kG, 1e-9);
    EXPECT_EQ(G.volMus2, 0);
    EXPECT_EQ(G.volMus3, 0);
    EXPECT_EQ(G.colMasMus, 5);
}

TEST(RunMusic, FollowsThePhaseInTheSameStepAndFallsBackWhenTheRunEnds) {
    test::Harness h({.autoplay = true});
    G.colMasMus = 5; // as the menu leaves it
    G.volMus1 = kG;
    auto gainsApplied = [&] {
        return h.audio().trackGain("snd_music_1") == G.volMus1 &&
               h.audio().trackGain("snd_music_2") == G.volMus2 &&
               h.audio().trackGain("snd_music_3") == G.volMus3;
    };
    int f = 0;
    for (; f < 600 && !eq(G.phaseHard, 1); ++f) {
        G.currentTHC = 8000; // a full meter drives the bar up to hard
        h.frames(1);
        ASSERT_TRUE(gainsApplied()) << "frame " << f;
    }
    ASSERT_EQ(G.phaseHard, 1) << "the bar never reached hard";
    EXPECT_NEAR(G.volMus3, kStep, 1e-9) << "layer 3 moved in the step that found the phase";
    for (int i = 0; i < 200; ++i) {
        G.currentTHC = 8000;
        h.frames(1);
    }
    ASSERT_EQ(G.phaseHard, 1);
    EXPECT_NEAR(G.volMus1, 0, 1e-9);
    EXPECT_NEAR(G.volMus2, 0, 1e-9);
    EXPECT_NEAR(G.volMus3, kG, 1e-9);

    h.tap(Key::Escape);
    ASSERT_EQ(G.death, 1);
    EXPECT_NEAR(G.volMus3, kG - kG / 18, 1e-9) << "the fall began in the frame the run ended";
    h.frames(17);
    EXPECT_LE(h.audio().trackGain("snd_music_3"), 1e-9) << "silent within 18 frames";
    EXPECT_LE(h.audio().trackGain("snd_music_2"), 1e-9);
    EXPECT_NEAR(G.volMus1, 18 * kStep, 1e-9);
    h.frames(162);
    EXPECT_NEAR(G.volMus1, kG, 1e-9) << "layer 1 back after 3 s";
    EXPECT_TRUE(gainsApplied());
}

} // namespace
} // namespace md
