/*
 * Plays the game through the harness and checks the colours its backdrop is painted with. The menu
 * writes a palette into the globals in G, a run creates a Bg that opens on that palette, and the
 * Bg's fields then decide the tints seen in the recorded draw commands. With dynamic colours off
 * the palette stays frozen for the run; with them on it is only the starting point of a blend. The
 * settings must therefore be in G before the menu frame that paints with them.
 */
#include "Harness.hpp"
#include "fx/Backgrounds.hpp"
#include "run/Enemy.hpp"
#include "shell/Rooms.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace md::test {
namespace {

constexpr int kTouch = 1, kDesktop = 2;

// Rounds to the nearest byte instead of cutting off, which matters for the palette values: 255 *
// 0.67 = 170.85 becomes 171 and 255 * 0.5 = 127.5 becomes 128.
Rgb grey(double value) {
    const auto v = static_cast<uint8_t>(std::lround(value));
    return {v, v, v};
}

// Starts a run the way a player does, from the menu, so the backdrop opens on
// whatever palette the menu last painted with.
Bg* runFromMenu(Harness& h) {
    h.tap(Key::Space);
    // The backdrop does not exist until the run's room has been entered, so frames are stepped
    // until it turns up. After 600 frames without one the result is null, which callers assert
    // against before using it.
    for (int f = 0; f < 600 && !h.find<Bg>(); ++f)
        h.frames(1);
    return h.find<Bg>();
}

TEST(MenuPalette, TheMenuPaintsEveryFrameWithItsColumnOfColours) {
    struct Case {
        int platformClass;
        double dinColors;
        double finalValue, middleHue, middleValue, frontValue;
    };
    // Only the touch class with dynamic colours off gets the brighter column; the other three
    // combinations share the darker one.
    const Case cases[] = {
        {kTouch, 0, 200, 240, 255 * 0.67, 255 * 0.43},
        {kTouch, 1, 150, 120, 255 * 0.5, 255 * 0.29},
        {kDesktop, 0, 150, 120, 255 * 0.5, 255 * 0.29},
        {kDesktop, 1, 150, 120, 255 * 0.5, 255 * 0.29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.platformClass) + ", dynamic colours " +
                     std::to_string(static_cast<int>(c.dinColors)));
        Harness h({.firstRoom = rm_menu, .platformClass = c.platformClass});
        // The globals are spoiled before each of the three frames, so a menu that painted them
        // only once, at its creation, would fail on the second pass.
        for (int f = 0; f < 3; ++f) {
            // Whatever was there before, the next drawn frame paints it again.
            G.confDinColors = c.dinColors;
            G.ColorBgFinalNotSelOptCol = kBlack;
            // -1 equals none of the expected components, so one that was left unwritten cannot
            // pass by accident.
            G.col_spr_bgmiddle1 = G.col_spr_bgmiddle2 = G.col_spr_bgmiddle3 = -1;
            G.col_spr_bgfront1 = G.col_spr_bgfront2 = G.col_spr_bgfront3 = -1;
            G.col_spr_bgfinal = kBlack;
            h.frames(1);
            EXPECT_EQ(G.ColorBgFinalNotSelOptCol, hsv(176, 195, c.finalValue));
            EXPECT_EQ(G.col_spr_bgmiddle1, c.middleHue);
            EXPECT_EQ(G.col_spr_bgmiddle2, 0);
            EXPECT_DOUBLE_EQ(G.col_spr_bgmiddle3, c.middleValue);
            EXPECT_EQ(G.col_spr_bgfront1, 240);
            EXPECT_EQ(G.col_spr_bgfront2, 0);
            EXPECT_DOUBLE_EQ(G.col_spr_bgfront3, c.frontValue);
            // Both hill layers have saturation 0, so their hues of 120 or 240 do not show and the
            // mixed colour is a plain grey of the value.
            EXPECT_EQ(G.col_spr_bgmiddle, grey(c.middleValue));
            EXPECT_EQ(G.col_spr_bgfront, grey(c.frontValue));
            EXPECT_EQ(G.col_spr_bgfinal, kWhite);
        }
    }
}

TEST(RunBackdrop, WithDynamicColoursOffTheHillsAreFlatGreysUnderAVioletBlueSkyAllRunLong) {
    struct Case {
        int platformClass;
        uint8_t middle, front, sky;
    };
    // These are the menu's values for dynamic colours off, rounded to bytes: 171 and 110 from 0.67
    // and 0.43 of 255, 128 and 74 from 0.5 and 0.29.
    const Case cases[] = {{kTouch, 171, 110, 200}, {kDesktop, 128, 74, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.platformClass));
        Harness h({.firstRoom = rm_menu, .platformClass = c.platformClass, .autoplay = true});
        // Has to be set before the menu frame below, because that frame chooses its column by this
        // flag.
        G.confDinColors = 0;
        h.frames(1);
        Bg* bg = runFromMenu(h);
        ASSERT_NE(bg, nullptr);
        const double startHue = bg->run_col_spr_bgmiddle1;
        for (int f = 0; f < 600; ++f) {
            h.frames(1);
            // The same object must last the whole run: a backdrop made anew would restart its
            // colours, and bg is still read after the loop.
            ASSERT_EQ(h.find<Bg>(), bg);
            const std::vector<DrawCmd> sky = h.drawsOf(Bg::kFinal);
            const std::vector<DrawCmd> middle = h.drawsOf(Bg::kMiddle);
            const std::vector<DrawCmd> front = h.drawsOf(Bg::kFront);
            ASSERT_EQ(sky.size(), 2u);
            ASSERT_EQ(middle.size(), 2u);
            ASSERT_EQ(front.size(), 2u);
            for (size_t t = 0; t < 2; ++t) {
                ASSERT_EQ(middle[t].colors[0], grey(c.middle)) << "frame " << f;
                ASSERT_EQ(front[t].colors[0], grey(c.front)) << "frame " << f;
                const Rgb s = sky[t].colors[0];
                ASSERT_EQ(s, hsv(176, 195, c.sky)) << "frame " << f;
                // In HSV the value is the largest channel, here blue. Hue 176 on a circle of 255
                // is about 248 degrees, just past pure blue, which puts red above green.
                ASSERT_EQ(s.b, c.sky);
                ASSERT_GT(s.b, s.r); // blue, leaning to violet
                ASSERT_GT(s.r, s.g);
            }
        }
        // Exact equality is meant: not even one blend step may have been taken, no layer may
        // report its start colour as reached, and the hue cycling must not have begun.
        EXPECT_EQ(bg->run_col_spr_bgmiddle1, startHue);
        EXPECT_EQ(bg->finalSync + bg->middleSync + bg->frontSync, 0);
        EXPECT_EQ(bg->debugVelCol, 0);
    }
}

TEST(RunBackdrop, WithDynamicColoursOnTheRunOpensOnTheMenusGreys) {
    Harness h({.firstRoom = rm_menu, .platformClass = kTouch});
    ASSERT_EQ(G.confDinColors, 1);
    h.frames(1);
    Bg* bg = runFromMenu(h);
    ASSERT_NE(bg, nullptr);
    // The loop in runFromMenu stops as soon as the backdrop appears, so these components are read
    // before the blend has moved them.
    EXPECT_EQ(bg->run_col_spr_bgmiddle1, 120);
    EXPECT_EQ(bg->run_col_spr_bgmiddle2, 0);
    EXPECT_DOUBLE_EQ(bg->run_col_spr_bgmiddle3, 255 * 0.5);
    EXPECT_EQ(bg->run_col_spr_bgfront1, 240);
    EXPECT_EQ(bg->run_col_spr_bgfront2, 0);
    EXPECT_DOUBLE_EQ(bg->run_col_spr_bgfront3, 255 * 0.29);
}

TEST(RunBackdrop, ARunStartedFromTheCommandLineOpensOnTheMenusColoursToo) {
    Harness h; // straight into the run, no menu frame
    Bg* bg = h.find<Bg>();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(G.ColorBgFinalNotSelOptCol, hsv(176, 195, 150));
    EXPECT_EQ(bg->run_col_spr_bgmiddle1, 120);
    EXPECT_DOUBLE_EQ(bg->run_col_spr_bgmiddle3, 255 * 0.5);
    EXPECT_EQ(bg->run_col_spr_bgfront1, 240);
    EXPECT_DOUBLE_EQ(bg->run_col_spr_bgfront3, 255 * 0.29);
    h.frames(1);
    EXPECT_EQ(h.drawsOf(Bg::kFinal).at(0).colors[0], hsv(176, 195, 150));
}

TEST(RunBackdrop, IsMadeAfterTheComboDrawingAndPaintsFirstAtTheViewsTop) {
    Harness h({.autoplay = true});
    std::vector<std::string_view> kinds;
    for (Entity* e : h.world().live())
        kinds.push_back(e->kind());
    const auto bg = std::find(kinds.begin(), kinds.end(), "bg");
    ASSERT_NE(bg, kinds.end());
    // Together with the check against end() this makes the look at the neighbour on the left
    // valid.
    ASSERT_NE(bg, kinds.begin());
    EXPECT_EQ(*(bg - 1), "comboDrawing");
    ASSERT_NE(bg + 1, kinds.end());
    EXPECT_EQ(*(bg + 1), "autoPlayer");

    h.frames(200);
    const std::vector<DrawCmd>& cmds = h.canvas().commands();
    // Commands are recorded in paint order, so the first eight must be the backdrop from back to
    // front, two tiles to a layer.
    const char* order[] = {Bg::kFinal,  Bg::kFinal,  Bg::kFinalStars, Bg::kFinalStars,
                           Bg::kMiddle, Bg::kMiddle, Bg::kFront,      Bg::kFront};
    // More than eight, so that the indexing below is valid and something is known to be painted
    // over the backdrop.
    ASSERT_GT(cmds.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const DrawCmd& d = cmds[k];
        EXPECT_EQ(d.asset, order[k]);
        EXPECT_EQ(d.space, Space::World);
        EXPECT_EQ(d.y, h.world().view().top);
        EXPECT_EQ(d.xscale, 1);
        EXPECT_EQ(d.yscale, 1);
        EXPECT_EQ(d.rotation, 0);
        EXPECT_EQ(d.alpha, 1);
    }
    for (size_t k = 2; k < 4; ++k)
        EXPECT_EQ(cmds[k].colors[0], kWhite) << "the stars are never tinted";
}

TEST(RunBackdrop, EnemiesWearTheSkysHueLessOneHundredAndTwenty) {
    Harness h;
    ASSERT_EQ(G.confDinColors, 1);
    Enemy& e = h.world().create<Enemie1R>(240, 60);
    const Bg* bg = h.find<Bg>();
    ASSERT_NE(bg, nullptr);
    std::vector<double> hues;
    for (int f = 0; f < 20; ++f) {
        h.frames(1);
        const std::vector<DrawCmd> d = h.drawsOf(e.sprite);
        // Other enemies may be drawn with the same sprite, so this one is picked out by its exact
        // x after the step.
        const auto mine =
            std::find_if(d.begin(), d.end(), [&](const DrawCmd& c) { return c.x == e.x; });
        ASSERT_NE(mine, d.end());
        EXPECT_EQ(mine->colors[0], hsv(bg->run_col_spr_bgfinal1 - 120, 225, 225));
        hues.push_back(bg->run_col_spr_bgfinal1);
    }
    EXPECT_GT(hues.back(), hues.front()) << "the sky blends from 56 towards 70 meanwhile";

    World& w = h.world();
    h.find<Bg>()->destroy();
    h.frames(1);
    // With no backdrop left to ask, the hue falls back to the sky's opening hue of 56, which gives
    // -64.
    EXPECT_EQ(Enemy::sharedHue(w), 56 - 120);
}

} // namespace
} // namespace md::test
