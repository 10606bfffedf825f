/*
 * Checks the on-screen button that ends a run on touch platforms: when it exists, where it is
 * drawn and which presses count. Touches are given as room points and turned into window positions
 * through the current viewport, so they pass through the same input path as a real pointer. Most
 * tests first run 60 frames so that the opening pan has moved the view and the button with it.
 */
#include "Harness.hpp"
#include "fx/FlashGame.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "run/EndGameButton.hpp"
#include "run/SpawnerController.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

using test::Harness;

constexpr int kAndroidClass = 1, kIosClass = 4;

// A touch at a room point, in the frame that follows.
void touchAt(Harness& h, double roomX, double roomY) {
    // The pointer is placed before the press, so the press lands on the point. The release gets a
    // frame of its own, which lets the next call count as a new press.
    World& w = h.world();
    const Viewport vp = w.viewport();
    h.input().pointerTo(vp.toWindowX(w.view(), roomX), vp.toWindowY(w.view(), roomY));
    h.input().mouseDown();
    h.frames(1);
    h.input().mouseUp();
    h.frames(1);
}

TEST(EndGameButton, OnlyTouchBuildsGetItBetweenTheSpawnerAndTheFlash) {
    for (int platform : {0, 1, 2, 3, 4, 5}) {
        Harness h({.platformClass = platform});
        const EndGameButton* b = h.find<EndGameButton>();
        const bool touch = platform == kAndroidClass || platform == kIosClass;
        ASSERT_EQ(b != nullptr, touch) << "OS " << platform;
        if (!b)
            continue;
        // Ids rise in order of creation, so these two comparisons pin the button's place between
        // its neighbours.
        EXPECT_GT(b->id(), h.find<SpawnerController>()->id());
        EXPECT_LT(b->id(), h.find<FlashGame>()->id());
    }
}

TEST(EndGameButton, FollowsTheViewAndDrawsThePauseImageAtThreeQuarters) {
    Harness h({.platformClass = kAndroidClass});
    h.frames(60);
    const EndGameButton& b = *h.find<EndGameButton>();
    EXPECT_GT(h.world().view().left, 0) << "the pan has moved the view";
    EXPECT_DOUBLE_EQ(b.xButton, h.world().view().left + 2);
    const auto draws = h.drawsOf("spr_pause");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_DOUBLE_EQ(draws[0].x, b.xButton);
    EXPECT_DOUBLE_EQ(draws[0].y, 2);
    EXPECT_DOUBLE_EQ(draws[0].alpha, 0.75);
}

TEST(EndGameButton, ATouchOnTheRimOrOutsideDoesNothing) {
    Harness h({.platformClass = kIosClass});
    h.frames(60);
    const EndGameButton& b = *h.find<EndGameButton>();
    const Sprite& s = h.world().services.sprites.get("spr_pause");
    const double left = b.xButton, right = b.xButton + s.width;
    // The top edge is the y of 2 at which the image is drawn. All four edges are exclusive: a
    // touch exactly on left, right, top or bottom misses, just like one a pixel further out.
    const double top = 2, bottom = 2 + s.height, midX = left + s.width / 2.0, midY = 8;
    const struct {
        double x, y;
    } misses[] = {{left, midY}, {right, midY},     {midX, top},        {midX, bottom},
                  {left, top},  {right + 1, midY}, {midX, bottom + 1}, {left - 1, midY}};
    for (const auto& p : misses) {
        touchAt(h, p.x, p.y);
        EXPECT_EQ(G.death, 0) << p.x << ", " << p.y;
        EXPECT_EQ(b.endGame, 0);
    }
}

TEST(EndGameButton, ATouchInsideEndsTheRunOnce) {
    Harness h({.platformClass = kAndroidClass});
    h.frames(60);
    const EndGameButton& b = *h.find<EndGameButton>();
    // Just inside the top-left corner still counts.
    touchAt(h, b.xButton + 0.5, 2.5);
    EXPECT_EQ(G.death, 1);
    EXPECT_EQ(b.endGame, 1);

    // Clearing the flag by hand shows whether the button would set it again; its own endGame stays
    // 1 and must block that.
    G.death = 0;
    touchAt(h, b.xButton + 6, 8);
    EXPECT_EQ(G.death, 0) << "a second touch changes nothing";
}

TEST(EndGameButton, HoldingTheTouchIsNotAPress) {
    Harness h({.platformClass = kAndroidClass});
    h.frames(60);
    const EndGameButton& b = *h.find<EndGameButton>();
    // The press begins before the pointer is moved to the button, so the frames that follow see a
    // held touch there but no new press.
    h.input().mouseDown();
    h.frames(1);
    // Slid onto the button while already down.
    World& w = h.world();
    const Viewport vp = w.viewport();
    h.input().pointerTo(vp.toWindowX(w.view(), b.xButton + 6), vp.toWindowY(w.view(), 8));
    h.frames(5);
    EXPECT_EQ(G.death, 0);
}

} // namespace
} // namespace md
