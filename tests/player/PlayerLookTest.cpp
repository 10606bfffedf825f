/*
 * Steps a headless game to a runner standing still on flat ground, then checks the images, trails,
 * sounds and probe flags of the player. The tests press keys or write to the global state G and
 * the player directly, run an exact number of frames, and read the result from the Player, the
 * recorded draw commands and the sound log. Several effects follow their cause a frame or more
 * later, so the frame counts are part of what is tested.
 */
#include "Harness.hpp"
#include "player/Player.hpp"
#include "player/PlayerCollPoints.hpp"
#include "run/Chunk.hpp"
#include "run/RoomGame.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace md {
namespace {

using test::Harness;

// A run past its opening pan, the runner standing on chunk_0.
struct Standing : ::testing::Test {
    Harness h;
    Player* p = nullptr;
    void SetUp() override {
        // Both must hold: the camera at rest and at least 20 frames run.
        while (h.find<RoomGame>()->camVel != 0 || h.world().frameNumber() < 20)
            h.frames(1);
        h.frames(5);
        p = h.find<Player>();
        ASSERT_DOUBLE_EQ(G.vSpeed, 0);
    }
    std::vector<DrawCmd> runnerDraws() {
        std::vector<DrawCmd> out;
        // rfind with position 0 matches only at the start, so this is a test for the prefix.
        for (const DrawCmd& c : h.canvas().commands())
            if (c.kind == DrawCmd::Kind::Sprite && c.asset.rfind("spr_player", 0) == 0)
                out.push_back(c);
        return out;
    }
};

TEST_F(Standing, AJumpShowsTheJumpImageFromFrameZeroAndTheRunImageOnLanding) {
    h.press(Key::Up);
    h.frames(2); // the runner acts on last frame's flags
    h.release(Key::Up);
    EXPECT_EQ(p->spriteIndex, "spr_player_jump");
    EXPECT_DOUBLE_EQ(p->imageIndex, 0);
    h.frames(1);
    // The jump image advances by 0.35 a frame, starting from 0.
    EXPECT_NEAR(p->imageIndex, 0.35, 1e-9);
    while (G.vSpeed != 0)
        h.frames(1);
    EXPECT_EQ(p->spriteIndex, Player::kRunA);
    EXPECT_DOUBLE_EQ(p->imageIndexJumping, 0);
}

TEST_F(Standing, RTwiceReturnsToTheFirstRunImage) {
    h.tap(Key::R);
    EXPECT_EQ(p->runSprite, Player::kRunB);
    EXPECT_EQ(p->spriteIndex, Player::kRunB);
    h.tap(Key::R);
    EXPECT_EQ(p->runSprite, Player::kRunA);
    EXPECT_DOUBLE_EQ(p->imageSpeed, 0.25);
    h.tap(Key::F);
    EXPECT_EQ(p->slideSprite, Player::kSlideB);
}

TEST_F(Standing, HuesAreFixedWithDynamicColoursOff) {
    G.confDinColors = 0;
    h.frames(3);
    // The four hues lie 85 apart, from 0 to 255.
    EXPECT_DOUBLE_EQ(p->datCol1_1, 0);
    EXPECT_DOUBLE_EQ(p->datCol2_1, 85);
    EXPECT_DOUBLE_EQ(p->datCol3_1, 170);
    EXPECT_DOUBLE_EQ(p->datCol4_1, 255);
    G.confDinColors = 1;
    h.frames(30);
    EXPECT_NE(p->datCol2_1, 85);
}

TEST_F(Standing, TheHardPhaseLeavesAnAfterimageEverySecondFrameTwoPixelsBehind) {
    // Forces the hard phase by setting its inputs directly; the phase itself follows in the frames
    // run below.
    G.currentTHC = 8000;
    p->meter.currLength = 52;
    h.frames(3); // phase and trail catch up
    ASSERT_EQ(G.phaseHard, 1);
    const double q = p->qrFad;
    h.frames(4);
    // qrFad counts round modulo 11, and adding 11 keeps the difference positive across the wrap:
    // from 10 to 1 gives 2. Four frames at one image every second frame make 2.
    EXPECT_DOUBLE_EQ(std::fmod(p->qrFad - q + 11, 11), 2);
    const auto& slot = p->posFade.slots[static_cast<size_t>(p->qrFad)];
    // The newest one, taken at most two frames ago, drifts left with the world.
    EXPECT_GT(slot.alpha, 0.8);
    // It starts 2 px behind the runner and has since moved left by at most two frames of
    // currHotVel.
    EXPECT_LE(slot.x, p->x - 2);
    EXPECT_GE(slot.x, p->x - 2 - 2 * G.currHotVel);
    // Leaving the hard phase hides the trail at once.
    int rotated = 0;
    // A rotation of exactly 1 marks the afterimages among the runner's sprites.
    for (const DrawCmd& c : runnerDraws())
        rotated += c.rotation == 1;
    EXPECT_GE(rotated, 2);
    G.currentTHC = 100;
    p->meter.currLength = 0;
    h.frames(2);
    rotated = 0;
    for (const DrawCmd& c : runnerDraws())
        rotated += c.rotation == 1;
    EXPECT_EQ(rotated, 0);
}

TEST_F(Standing, AFastFallTrailDriftsOnAndStopsASecondAfterTheFall) {
    h.press(Key::Up);
    h.frames(2);
    h.release(Key::Up);
    // A positive vSpeed means falling, so Down is pressed only once the rise is over and starts a
    // fast fall.
    while (G.vSpeed <= 0)
        h.frames(1);
    h.press(Key::Down);
    while (p->motion.fastFalling == 0)
        h.frames(1);
    while (p->motion.fastFalling == 1)
        h.frames(1);
    h.release(Key::Down);
    // The timer starts at 1 and loses 1/60 a frame; one step has been taken by now.
    EXPECT_NEAR(p->timingAfterFF, 1 - 1.0 / 60, 1e-9);
    auto trailDraws = [&] {
        int n = 0;
        for (const DrawCmd& c : runnerDraws())
            n += c.rotation == 1;
        return n;
    };
    EXPECT_GT(trailDraws(), 0) << "the afterimages stay a few frames";
    h.frames(12);
    EXPECT_EQ(trailDraws(), 0) << "faded out";
    // With the 12 frames above, 59 steps are done and 1/60 is left. The next frame uses it up, to
    // within rounding.
    h.frames(46);
    EXPECT_GT(p->timingAfterFF, 0);
    h.frames(1);
    EXPECT_LE(p->timingAfterFF, 1e-9) << "stops a second after the fall";
}

TEST_F(Standing, TheSlideSoundStopsTheFrameAfterTheSlideEnds) {
    h.press(Key::Down);
    h.frames(4);
    h.release(Key::Down);
    // 0 stands for not ended yet; otherwise it is the first frame that showed the slide over.
    uint64_t ended = 0;
    for (int f = 0; f < 30 && ended == 0; ++f) {
        h.frames(1);
        if (p->motion.slide == 0)
            ended = h.world().frameNumber();
    }
    ASSERT_NE(ended, 0u);
    // Runs on past the expected stop, so that a second one would show in the log too.
    h.frames(3);
    std::vector<uint64_t> stops, plays;
    for (const SoundEvent& s : h.audio().log())
        if (s.name == "snd_slide")
            (s.kind == SoundEvent::Kind::Stop ? stops : plays).push_back(s.frame);
    EXPECT_EQ(plays.size(), 1u);
    EXPECT_EQ(stops, std::vector<uint64_t>{ended + 1});
}

TEST_F(Standing, ProbesOnFlatGroundTouchOnlyAtTheFeet) {
    // A sum of 1 with the bottom probe set means that no higher front probe touches anything.
    EXPECT_EQ(G.solidInfrontBottom, 1);
    EXPECT_EQ(PlayerCollPoints::frontSum(), 1);
    EXPECT_EQ(G.solidInPlayerBot, 1);
    EXPECT_EQ(G.solidInPlayerTop, 0);
    // The markers show only with the overlay on; the flags update either way.
    EXPECT_TRUE(h.drawsOf("spr_pixel").empty());
    G.showDebugInfo = 1;
    h.frames(1);
    EXPECT_GE(h.drawsOf("spr_pixel").size(), 10u);
}

// A wall block placed right at the runner's front, rising `rise` px above its feet.
class WallAhead : public Solid {
public:
    // The wall owns its mask, so the pointer given to setMask lasts as long as the wall does.
    WallAhead(int w, int h) : m_(Mask::box(w, h, 0, 0)) {}
    std::string_view kind() const override { return "wall"; }
    void create() override { setMask(&m_); }

private:
    Mask m_;
};

TEST_F(Standing, FrontProbesCountHowHighAWallRises) {
    struct Case {
        int rise;
        double sum;
    };
    for (const Case& c : {Case{3, 1}, Case{6, 2}, Case{11, 3}, Case{16, 4}, Case{25, 5}}) {
        // Starting at 101 - rise with height rise, every wall ends at 101 and only its top moves:
        // rise 3 starts at 98, rise 25 at 76.
        auto& w = h.world().create<WallAhead>(p->x + 5, 101 - c.rise, 4, c.rise);
        h.frames(1);
        EXPECT_EQ(PlayerCollPoints::frontSum(), c.sum) << "rise " << c.rise;
        w.destroy();
        // Clears a death the wall may have caused, and the frame after it lets the flags settle
        // before the next case.
        G.death = 0;
        h.frames(1);
    }
}

} // namespace
} // namespace md
