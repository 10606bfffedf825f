/*
 * Steps a Bg alone in a bare room and checks its colours and its tiling. The colours first blend
 * from the menu's palette to fixed start colours, and only when all three layers are there do the
 * hues begin to swing, at a speed that follows a smoothed copy of the THC. Tests about that swing
 * therefore call blendIn first. The tiling tests move the view and the run speed and check that
 * each layer's two tiles take turns to cover the view.
 */
#include "fx/Backgrounds.hpp"

#include "Harness.hpp"
#include "fx/MenuPalette.hpp"
#include "platform/gfx/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace md::test {
namespace {

constexpr double kWidth = 256; // every backdrop sprite's width

// A room holding the backdrop alone, so THC, death, speed and the view are ours
// to set. With no runner it takes the THC ceiling of 8000.
struct BgWorld : ::testing::Test {
    Services sv;
    World world{sv.get()};
    void SetUp() override {
        // The order matters: the reset would wipe the palette, and the backdrop created by startIn
        // opens on whatever palette is in G at that moment.
        resetGlobals();
        writeMenuPalette(G);
        world.defineRoom(0, {"run", 256, 108, 192, 108, [](World& w) { w.create<Bg>(0, 0); }});
        world.startIn(0);
    }
    Bg& bg() { return *world.find<Bg>(); }
    bool synced() { return bg().finalSync == 1 && bg().middleSync == 1 && bg().frontSync == 1; }
    // Frames until all three layers have reached their start colour.
    int blendIn() {
        int n = 0;
        // The limit keeps a blend that never finishes from hanging the test; the count then comes
        // back as 1000. A backdrop that is already synced gives 0.
        while (!synced() && n < 1000)
            world.frame(), ++n;
        return n;
    }
    std::vector<DrawCmd> drawsOf(std::string_view sprite) const {
        // The commands are copied, so a caller can keep them while it steps further frames.
        std::vector<DrawCmd> out;
        for (const DrawCmd& c : sv.canvas.commands())
            if (c.asset == sprite)
                out.push_back(c);
        return out;
    }
};

TEST_F(BgWorld, HillsBlendFromTheMenuGreysToYellowGreenInUnderFiveSecondsBeforeAnyHueMoves) {
    // A full meter from the first frame on would show at once if the cycling started too early.
    G.currentTHC = 8000;
    world.frame();
    // One step of 0.9 from saturation 0: still a grey.
    const Rgb first = drawsOf(Bg::kMiddle).at(0).colors[0];
    // A saturation of 0.9 out of 255 on a mid grey spreads the channels by less than one unit, so
    // after rounding they differ by 1 at most.
    EXPECT_LE(std::max({first.r, first.g, first.b}) - std::min({first.r, first.g, first.b}), 1);

    for (int f = 1; f < 100; ++f)
        world.frame();
    // Straight down from 240 to 70, never round the circle through 255.
    EXPECT_NEAR(bg().run_col_spr_bgfront1, 240 - 0.9 * 100, 1e-9);
    // The middle hue has only 50 units to go, from 120 to 70, and needs about 56 frames at 0.9,
    // while the front is still at 150 after 100.
    EXPECT_NEAR(bg().run_col_spr_bgmiddle1, 70, 0.5);
    EXPECT_EQ(bg().debugVelCol, 0);
    EXPECT_EQ(bg().currTHCSoft, 0);

    const int frames = 100 + blendIn();
    // The longest way is the saturation's, from 0 to 255: at 0.9 a frame that takes some 284
    // frames, between the 270 and 300 allowed here.
    EXPECT_GT(frames, 4.5 * 60);
    EXPECT_LT(frames, 5 * 60);
    EXPECT_EQ(bg().debugVelCol, 0) << "no cycling while any layer was still blending";
    EXPECT_EQ(bg().velColFro, 0);
    const double reached[9] = {
        bg().run_col_spr_bgfinal1,  bg().run_col_spr_bgfinal2,  bg().run_col_spr_bgfinal3,
        bg().run_col_spr_bgmiddle1, bg().run_col_spr_bgmiddle2, bg().run_col_spr_bgmiddle3,
        bg().run_col_spr_bgfront1,  bg().run_col_spr_bgfront2,  bg().run_col_spr_bgfront3};
    // Hue, saturation and value of sky, middle and front. The comparison rounds because steps of
    // 0.9 need not land on a whole number: 283 of them from 0 give 254.7.
    const double targets[9] = {70, 255, 255, 70, 255, 204, 70, 255, 153};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(std::round(reached[k]), targets[k]) << "component " << k;
    const Rgb front = drawsOf(Bg::kFront).at(0).colors[0];
    EXPECT_GT(front.g, front.r);
    EXPECT_GT(front.r, front.b);

    // The cycling starts in the frame after the last layer has synced, not in the same one.
    world.frame();
    EXPECT_EQ(bg().debugVelCol, 1);
    EXPECT_GT(bg().currTHCSoft, 0);
}

TEST_F(BgWorld, WithNoThcTheSmoothedThcFlickersBetweenZeroAndFiveAndTheHuesHardlyMove) {
    blendIn();
    G.currentTHC = 0;
    const double front = bg().run_col_spr_bgfront1;
    for (int f = 0; f < 20; ++f) {
        world.frame();
        // The smoothing moves by whole steps of 5 and does not rest on its target: from 0 it goes
        // up to 5, and the next frame brings it back.
        EXPECT_EQ(bg().currTHCSoft, f % 2 == 0 ? 5 : 0) << "cycling frame " << f + 1;
    }
    // Under a thousandth of a hue unit a frame.
    EXPECT_NEAR(bg().run_col_spr_bgfront1, front, 0.02);
}

TEST_F(BgWorld, AtTheThcCeilingTheFrontCrossesTheBandInAboutSeventyFramesAgainstTheMiddle) {
    blendIn();
    G.currentTHC = 8000;
    const double front0 = bg().run_col_spr_bgfront1, middle0 = bg().run_col_spr_bgmiddle1,
                 final0 = bg().run_col_spr_bgfinal1;
    for (int f = 0; f < 50; ++f)
        world.frame();
    EXPECT_GT(bg().run_col_spr_bgfront1, front0);
    EXPECT_LT(bg().run_col_spr_bgmiddle1, middle0);
    EXPECT_GT(bg().run_col_spr_bgfinal1, final0);

    // At 5 a frame the smoothed THC needs 1600 frames to climb from 0 to 8000; the rest is margin.
    for (int f = 50; f < 1700; ++f)
        world.frame();
    EXPECT_NEAR(bg().currTHCSoft, 8000, 5);
    // Each layer's top speed is half that of the layer in front of it: 2, 1 and 0.5 units a frame.
    EXPECT_NEAR(bg().velColFro, 2, 0.01);
    EXPECT_NEAR(bg().velColMid, 1, 0.01);
    EXPECT_NEAR(bg().velColFin, 0.5, 0.01);

    // Frames between turns: a crossing of the band.
    auto crossings = [&](double Bg::*hue) {
        // The world keeps running from one call to the next, so the second layer is measured after
        // the 600 frames spent on the first.
        std::vector<int> turns;
        double last = bg().*hue, dir = 0;
        for (int f = 0; f < 600; ++f) {
            world.frame();
            const double now = bg().*hue;
            EXPECT_GE(now, 0);
            EXPECT_LE(now, 145);
            const double d = now > last ? 1 : -1;
            // On the first frame there is no earlier direction to compare with, so it cannot count
            // as a turn.
            if (dir != 0 && d != dir)
                turns.push_back(f);
            dir = d, last = now;
        }
        std::vector<int> gaps;
        // Only stretches between two turns are kept; the piece before the first turn is part of a
        // crossing and would come out too short.
        for (size_t k = 1; k < turns.size(); ++k)
            gaps.push_back(turns[k] - turns[k - 1]);
        return gaps;
    };
    const std::vector<int> front = crossings(&Bg::run_col_spr_bgfront1);
    // Makes sure that the loop below has something to check. A band of at most 145 units at 2 a
    // frame takes about 72 frames, so 600 frames hold enough turns.
    ASSERT_GE(front.size(), 3u);
    for (int g : front) {
        EXPECT_GE(g, 65);
        EXPECT_LE(g, 75);
    }
    const std::vector<int> middle = crossings(&Bg::run_col_spr_bgmiddle1);
    ASSERT_GE(middle.size(), 2u);
    for (int g : middle) {
        // The middle moves at 1 a frame and needs about twice as long for the same band.
        EXPECT_GE(g, 135);
        EXPECT_LE(g, 147);
    }
}

TEST_F(BgWorld, AfterTheRunIsOverTheHuesKeepTheSpeedTheyHad) {
    blendIn();
    G.currentTHC = 8000;
    for (int f = 0; f < 1700; ++f)
        world.frame();
    const double soft = bg().currTHCSoft;
    G.death = 1;
    // If the smoothing still followed the THC after death, this 0 would pull it down by 5 in the
    // next frame.
    G.currentTHC = 0;
    for (int f = 0; f < 200; ++f) {
        const double before = bg().run_col_spr_bgfront1;
        world.frame();
        ASSERT_EQ(bg().currTHCSoft, soft);
        // The absolute difference is taken because the hue turns round several times within 200
        // frames.
        ASSERT_NEAR(std::fabs(bg().run_col_spr_bgfront1 - before), 2, 0.01) << "frame " << f;
    }
}

TEST_F(BgWorld, ATileWhoseRightEdgeTouchesTheViewsLeftEdgeHasLeftIt) {
    struct Case {
        const char* name;
        double overhang; // how far the right edge of the tile lies right of the view's left edge
        bool recycled;
    };
    const Case cases[] = {
        {"exactly at the edge", 0, true},
        {"within the game's tolerance", 0.000001, true},
        {"past the edge", -3, true},
        {"still a hundredth in view", 0.01, false},
    };
    G.currHotVel = 4; // the middle layer drifts 2 a frame
    for (const Case& c : cases) {
        for (int tile : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + ", tile " + std::to_string(tile));
            world.view().left = 100;
            // The two tiles swap roles between passes, so each is tested both as the one that
            // leaves and as the one that stays.
            double& leaving =
                tile == 1 ? bg().position_sprite_bg_middle1 : bg().position_sprite_bg_middle2;
            double& staying =
                tile == 1 ? bg().position_sprite_bg_middle2 : bg().position_sprite_bg_middle1;
            // With an overhang of 0 the leaving tile starts at -156 and the other at 100. After
            // the frame the other stands at 98 and the recycled one at 98 + 256 = 354.
            leaving = 100 - kWidth + c.overhang;
            staying = leaving + kWidth;
            const double stayed = staying;
            world.frame();
            EXPECT_NEAR(staying, stayed - 2, 1e-9);
            if (c.recycled)
                EXPECT_NEAR(leaving, staying + kWidth, 1e-9);
            else
                EXPECT_NEAR(leaving, 100 - kWidth + c.overhang - 2, 1e-9);
        }
    }
}

TEST_F(BgWorld, TilesStayEdgeToEdgeOverTheViewAndDrawRandomFramesOnALongRun) {
    const char* layers[] = {Bg::kFinal, Bg::kFinalStars, Bg::kMiddle, Bg::kFront};
    std::set<double> framesSeen[4];
    for (int f = 0; f < 20000; ++f) {
        // The camera creeps right while the run speeds up and slows down.
        world.view().left += 1.3;
        // The speed swings between 2 and 6, so the tiles are recycled at changing rates.
        G.currHotVel = 2 + 4 * (0.5 + 0.5 * std::sin(f / 300.0));
        world.frame();
        const View& v = world.view();
        for (int k = 0; k < 4; ++k) {
            const std::vector<DrawCmd> d = drawsOf(layers[k]);
            ASSERT_EQ(d.size(), 2u);
            // Recycling makes the tiles swap places, so either may be the left one.
            const double a = std::min(d[0].x, d[1].x), b = std::max(d[0].x, d[1].x);
            ASSERT_NEAR(b - a, kWidth, 1e-6) << layers[k] << " at frame " << f;
            // With the tiles exactly one width apart, these two bounds mean that the view has no
            // uncovered strip.
            ASSERT_LE(a, v.left) << layers[k] << " at frame " << f;
            ASSERT_GE(b + kWidth, v.right()) << layers[k] << " at frame " << f;
            framesSeen[k].insert(d[0].frame);
            framesSeen[k].insert(d[1].frame);
        }
        // The stars sit on the sky's tiles, frame for frame.
        const std::vector<DrawCmd> sky = drawsOf(Bg::kFinal), stars = drawsOf(Bg::kFinalStars);
        for (size_t t = 0; t < 2; ++t) {
            ASSERT_EQ(stars[t].x, sky[t].x);
            ASSERT_EQ(stars[t].frame, sky[t].frame);
        }
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(framesSeen[k], (std::set<double>{0, 1, 2, 3})) << layers[k];
}

} // namespace
} // namespace md::test
