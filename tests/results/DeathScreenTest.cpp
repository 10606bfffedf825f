/*
 * Checks what the results screen draws: its fades, texts, record badges, depth order, view shake
 * and background. Tests end a run, advance to a chosen results frame and inspect the draw commands
 * of that frame, where the frame that ends the run is number 1. Each text yields two commands, the
 * shadow first and the text second, so index 0 and index 1 mean those two throughout.
 */
#include "ResultsFixture.hpp"
#include "fx/ShakeGame.hpp"
#include "shell/Depths.hpp"
#include "shell/NumberText.hpp"

#include <cmath>

namespace md::test {
namespace {

// Opacities of background, title, texts and shadows on a frame of the results.
struct FadeRow {
    int frame;
    double bg, title, text, shadow;
};

// Each fade waits for the one before and overshoots for one frame before it is cut back. The
// background gains 0.15 per frame up to 0.3; the title starts in frame 3 and reaches 7 * 0.15 =
// 1.05 in frame 9, then 1. Texts start in frame 10 with 0.07 per frame, shadows with 0.048, so 7 *
// 0.048 = 0.336 in frame 16 falls back to 0.32.
const FadeRow kFades[] = {
    {1, 0.15, 0, 0, 0},       {2, 0.3, 0, 0, 0},         {3, 0.3, 0.15, 0, 0},
    {9, 0.3, 1.05, 0, 0},     {10, 0.3, 1, 0.07, 0.048}, {16, 0.3, 1, 0.49, 0.336},
    {17, 0.3, 1, 0.56, 0.32}, {24, 0.3, 1, 1.05, 0.32},  {25, 0.3, 1, 1, 0.32},
};

TEST_F(ResultsRun, BackgroundTitleTextsAndShadowsFadeInTurn) {
    quit();
    int frame = 1;
    for (const FadeRow& row : kFades) {
        // Advances by the difference to the previous row, so the rows must be in rising order of
        // frames.
        h.frames(row.frame - frame);
        frame = row.frame;
        SCOPED_TRACE("results frame " + std::to_string(frame));
        ASSERT_EQ(h.drawsOf("spr_bg_death").size(), 1u);
        EXPECT_NEAR(h.drawsOf("spr_bg_death")[0].alpha, row.bg, 1e-9);
        EXPECT_NEAR(h.drawsOf("spr_weed_gameOver")[0].alpha, row.title, 1e-9);
        const auto distance = textDraws(G.text_Distance);
        ASSERT_EQ(distance.size(), 2u);
        EXPECT_NEAR(distance[0].alpha, row.shadow, 1e-9);
        EXPECT_NEAR(distance[1].alpha, row.text, 1e-9);
    }
}

struct TimeCase {
    double minutes, seconds;
    const char* shown;
};

// Each part is padded to two digits, and the last one holds hundredths: 9.07 seconds give 09:07,
// not 09:7.
const TimeCase kTimes[] = {
    {1, 15.5, "01:15:50"},
    {0, 9.07, "00:09:07"},
    {12, 0.5, "12:00:50"},
    {0, 59.99, "00:59:99"},
};

TEST(ResultsTime, IsShownAsMinutesSecondsAndHundredthsAfterTheLabel) {
    for (const TimeCase& tc : kTimes) {
        SCOPED_TRACE(tc.shown);
        RunEnd r;
        r.h.frames(5);
        // The run's clock adds this frame's sixtieth before death reads it.
        G.runTimeM = tc.minutes;
        G.runTimeS = tc.seconds - 1.0 / 60;
        r.quit();
        r.h.frames(3);
        const auto time = r.textDraws(G.text_Time);
        // The texts are still fully transparent in this frame, yet their commands are already
        // issued and can be read.
        ASSERT_EQ(time.size(), 2u);
        EXPECT_EQ(time[1].text, G.text_Time + tc.shown);
        EXPECT_EQ(time[0].text, time[1].text);
    }
}

TEST_F(ResultsRun, OnlyTheBeatenValuePulsesAndWearsItsBadge) {
    h.frames(20);
    G.runTHC = 3;
    const RunStats coming = comingValues();
    // Only the distance record lies below the run's value; time and THC miss theirs by 5 and 1.
    seedStats({coming.distance - 10, coming.time + 5, coming.THC + 1}, {});
    quit();
    h.frames(11); // results frame 12: texts partly faded in

    const double chrono = death().sizeChrono;
    EXPECT_NEAR(chrono, 12 * 0.15, 1e-9);
    // Swings between 0.79 and 0.81 around the fixed 0.8 of the other texts. Here the sine of 1.8
    // is about 0.974, which gives roughly 0.81.
    const double pulse = (std::sin(chrono) + 80) / 100;
    const auto distance = textDraws(G.text_Distance);
    const auto thc = textDraws(G.text_THC);
    const auto time = textDraws(G.text_Time);
    ASSERT_EQ(distance.size(), 2u);
    for (const DrawCmd& c : distance) {
        EXPECT_DOUBLE_EQ(c.xscale, pulse);
        EXPECT_DOUBLE_EQ(c.yscale, pulse);
    }
    for (const auto* draws : {&thc, &time})
        for (const DrawCmd& c : *draws)
            EXPECT_EQ(c.xscale, 0.8);

    EXPECT_TRUE(h.drawsOf("spr_recordTC").empty());
    EXPECT_TRUE(h.drawsOf("spr_recordTim").empty());
    const auto badges = h.drawsOf("spr_recordDis");
    ASSERT_EQ(badges.size(), 1u);
    const DrawCmd& badge = badges[0];
    const std::string_view text = distance[1].text;
    EXPECT_EQ(text, G.text_Distance + showNumber(coming.distance) + "px");
    const double textW = h.canvas().measure("fnt_Arial_CE_7", text).width;
    // The badge is stretched sideways only, to four pixels less than the unscaled text. A text 60
    // wide and a sprite 28 wide would give a scale of 2.
    EXPECT_DOUBLE_EQ(badge.xscale, (textW - 4) / badge.sprite->width);
    EXPECT_EQ(badge.yscale, 1);
    EXPECT_EQ(badge.x, distance[1].x);
    EXPECT_EQ(badge.y, distance[1].y);
    EXPECT_EQ(badge.alpha, distance[1].alpha);
}

TEST_F(ResultsRun, TextsSitOverShadowsInBlackAtTheirPlaces) {
    quit();
    // This is results frame 30. The fades end in frame 25, so the final opacities can be checked
    // too.
    h.frames(29); // past the shake, so the view is the run's again
    const View v = h.world().view();
    struct Place {
        const std::string& label;
        double x, y;
    };
    for (const Place& p : {Place{G.text_Distance, v.left + v.width / 4, v.height / 2 + 37},
                           Place{G.text_THC, v.left + v.width / 2, v.height / 2 + 47},
                           Place{G.text_Time, v.left + 3 * v.width / 4, v.height / 2 + 37}}) {
        SCOPED_TRACE(p.label);
        const auto draws = textDraws(p.label);
        ASSERT_EQ(draws.size(), 2u);
        const DrawCmd& shadow = draws[0];
        const DrawCmd& text = draws[1];
        EXPECT_DOUBLE_EQ(text.x, p.x);
        EXPECT_DOUBLE_EQ(text.y, p.y);
        // The shadow lies 0.8 to the right of and below its text, and both are black; only opacity
        // tells them apart.
        EXPECT_DOUBLE_EQ(shadow.x, p.x + 0.8);
        EXPECT_DOUBLE_EQ(shadow.y, p.y + 0.8);
        for (const DrawCmd& c : draws) {
            EXPECT_EQ(c.asset, "fnt_Arial_CE_7");
            EXPECT_EQ(c.halign, HAlign::Center);
            EXPECT_EQ(c.valign, VAlign::Middle);
            EXPECT_EQ(c.rotation, 0);
            for (Rgb col : c.colors)
                EXPECT_EQ(col, kBlack);
        }
        EXPECT_EQ(shadow.alpha, 0.32);
        EXPECT_EQ(text.alpha, 1);
    }
    const DrawCmd title = h.drawsOf("spr_weed_gameOver").at(0);
    EXPECT_DOUBLE_EQ(title.x, v.left + v.width / 2);
    EXPECT_EQ(title.y, 3);
}

TEST_F(ResultsRun, ResultsDrawOverTheRunWorldTheRunnerAndTheCombo) {
    h.frames(10);
    quit();
    const int results = death().depth;
    for (Entity* e : h.world().live()) {
        const std::string_view k = e->kind();
        // Only the opening flash, the particles and the overlays go over the results.
        if (k == "flash_game" || k == "ps" || k == "debug" || k == "controls" || e == &death())
            continue;
        // A smaller depth is drawn later and so on top, which means everything else must have a
        // greater one.
        EXPECT_GT(e->depth, results) << k;
    }
    EXPECT_LT(results, depth::kHud);
}

TEST_F(ResultsRun, TheJoltStartsOnceAndLeavesTheViewExactlyAsItWas) {
    h.frames(90); // the camera's opening pan is over
    const View before = h.world().view();
    quit();
    EXPECT_EQ(h.world().count<ShakeGame>(), 1u);
    h.frames(5);
    EXPECT_EQ(h.world().count<ShakeGame>(), 1u);
    // Proves the jolt really changes the view; otherwise the comparison with the old view would
    // hold trivially.
    EXPECT_NE(h.world().view().width, before.width);
    h.frames(5);
    EXPECT_EQ(h.world().count<ShakeGame>(), 0u);
    const View after = h.world().view();
    // Compared exactly, so even a rounding remainder left by the jolt would fail.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    // Death lasts on, so a jolt started again in a later frame would turn up here.
    h.frames(30);
    EXPECT_EQ(h.world().count<ShakeGame>(), 0u);
}

TEST_F(ResultsRun, DeveloperKeyTShowsTheNextBackground) {
    quit();
    const int frames = h.drawsOf("spr_bg_death").at(0).sprite->frames;
    const double first = death().indexImBG;
    EXPECT_GE(first, 0);
    EXPECT_LT(first, frames);
    // One press more than there are backgrounds forces the wrap: with 3 of them and a start at 2
    // the sequence is 0, 1, 2, 0. T is not a leave input, so the screen stays open throughout.
    for (int presses = 1; presses <= frames + 1; ++presses) {
        h.tap(Key::T);
        const double expected = std::fmod(first + presses, frames);
        EXPECT_EQ(death().indexImBG, expected);
        EXPECT_EQ(h.drawsOf("spr_bg_death").at(0).frame, expected);
    }
}

} // namespace
} // namespace md::test
