// What a hit looks like: drawn only. The runner squashes as it lands and
// stretches as it leaves the ground; a stomped walker and the runner at its death
// leave a bright picture for a few frames. Nothing of it is the game's: the
// golden replay holds the rules; here the pictures are checked.

#include "Harness.hpp"
#include "fx/HitFlashes.hpp"
#include "player/Player.hpp"
#include "run/RoomGame.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

using test::Harness;

// The runner's own picture of the frame (not a trail, not a flash).
std::optional<DrawCmd> runnerPicture(Harness& h) {
    const Player* p = h.find<Player>();
    for (const DrawCmd& c : h.canvas().commands())
        if (c.kind == DrawCmd::Kind::Sprite && p && c.asset == p->spriteIndex && c.alpha == 1 &&
            c.blend == Blend::Normal && c.x == p->x && c.y == p->y)
            return c;
    return std::nullopt;
}

int brightCopies(Harness& h, std::string_view prefix) {
    int n = 0;
    for (const DrawCmd& c : h.canvas().commands())
        n += c.kind == DrawCmd::Kind::Sprite && c.blend == Blend::Additive &&
             c.asset.substr(0, prefix.size()) == prefix;
    return n;
}

TEST(HitFeel, TheRunnerStretchesAsItJumpsAndSquashesAsItLandsThenSettles) {
    Harness h;
    while (h.find<RoomGame>()->camVel != 0 || h.world().frameNumber() < 20)
        h.frames(1);
    h.frames(40); // the drop onto the ground at the start has settled
    auto shape = [&] {
        const std::optional<DrawCmd> d = runnerPicture(h);
        EXPECT_TRUE(d);
        return d ? std::pair{d->xscale, d->yscale} : std::pair{1.0, 1.0};
    };
    EXPECT_EQ(shape(), std::pair(1.0, 1.0)); // running: as drawn
    h.press(Key::Up);
    h.frames(2);
    h.release(Key::Up);
    const auto [jx, jy] = shape();
    EXPECT_LT(jx, 1); // leaving the ground: tall and narrow
    EXPECT_GT(jy, 1);
    bool squashed = false;
    for (int f = 0; f < 120 && !squashed; ++f) {
        h.frames(1);
        const auto [x, y] = shape();
        squashed = x > 1.1 && y < 0.9 && G.vSpeed == 0;
    }
    EXPECT_TRUE(squashed) << "no squash on landing";
    h.frames(30);
    EXPECT_EQ(shape(), std::pair(1.0, 1.0)); // settled again
}

TEST(HitFeel, AStompedWalkerAndTheRunnersDeathLeaveABrightPicture) {
    Harness h({.seed = 5, .autoplay = true});
    int stomps = 0, flashFrames = 0;
    double lastBonus = 0;
    // The self-played run stomps walkers on its way.
    for (int f = 0; f < 60 * 60 && G.death == 0; ++f) {
        h.frames(1);
        flashFrames += brightCopies(h, "spr_enemy") > 0;
        stomps += G.addBonusComboValue == 1 && lastBonus != 1;
        lastBonus = G.addBonusComboValue;
    }
    ASSERT_GT(flashFrames, 0) << "no stomp flashed";
    // Each lasts a few frames, then it is gone.
    EXPECT_LE(flashFrames, std::max(1, stomps) * HitFlashes::kFrames * 2);
    ASSERT_EQ(G.death, 0);
    EXPECT_EQ(brightCopies(h, "spr_player"), 0);
    // A hit, as a walker or a wall gives it.
    G.death = 1;
    h.frames(1);
    EXPECT_GT(brightCopies(h, "spr_player"), 0) << "the runner's hit is not shown";
    h.frames(HitFlashes::kFrames + 1);
    EXPECT_EQ(brightCopies(h, "spr_player"), 0);
}

} // namespace
} // namespace md
