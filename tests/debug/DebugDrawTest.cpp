#include "DebugTestSupport.hpp"
#include "app/Game.hpp"
#include "debug/DebugColumn.hpp"
#include "fx/Backgrounds.hpp"
#include "menu/MenuLayout.hpp"
#include "menu/MenuTestSupport.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/gfx/Color.hpp"
#include "shell/NumberText.hpp"
#include "shell/Rooms.hpp"

#include <gtest/gtest.h>

namespace md::test {
namespace {

constexpr Rgb kGrey{128, 128, 128};

// Returns copies in draw order, leaving out world-space commands, so the result stays valid when a
// later frame replaces what the canvas holds.
std::vector<DrawCmd> guiCommands(Canvas& c) {
    std::vector<DrawCmd> out;
    for (const DrawCmd& d : c.commands())
        if (d.space == Space::Gui)
            out.push_back(d);
    return out;
}

TEST(DebugDraw, TheStartRoomShowsOnlyTheVersionLine) {
    // Declared first, so destroyed last: the game goes, then its services, and only then the
    // directory that launch.dataDir names.
    TempDir dir;
    // Starts from default settings, whatever an earlier test left in this global, and has to be
    // filled in before the Game is constructed.
    launch = Launch{};
    launch.dataDir = dir.path();
    launch.platformClass = 2;
    Services sv;
    Game game(sv.get());
    // F3 in the very first frame, the only one the start room lives.
    sv.input.keyDown(Key::F3);
    game.frame();
    // Proves that the key press took effect in this frame; otherwise a missing column below could
    // just mean that the overlay was off.
    ASSERT_EQ(G.showDebugInfo, 1);
    const std::vector<DrawCmd> gui = guiCommands(sv.canvas);
    // Exactly one GUI command: this rules out any column or title, and makes gui[0] valid.
    ASSERT_EQ(gui.size(), 1u);
    const DrawCmd& v = gui[0];
    EXPECT_EQ(v.kind, DrawCmd::Kind::Text);
    EXPECT_EQ(v.text, "Version: 0.01.00  Beta");
    EXPECT_EQ(v.asset, "fnt_ArialBlack_12");
    EXPECT_EQ(v.x, 5);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.halign, HAlign::Left);
    EXPECT_EQ(v.valign, VAlign::Top);
    EXPECT_EQ(v.colors[0], (Rgb{64, 64, 64}));
}

TEST(DebugDraw, ColumnsAreAnchoredAndSpacedByTheWindowAsItIsNow) {
    struct Case {
        int width, height;
        double line, group;
        std::string_view font;
        // Where the columns start, two pixels under the run's HUD (the THC bar on
        // the right, 4 grid pixels tall under a margin of 2; the clock on the left,
        // rows 1 to 11 with its ring), and where the title ends, 8 pixels left of
        // the bar, 58 grid pixels from the right with its margin.
        double rightTop, leftTop, titleRight;
    };
    // The whole factors: 6 (bars 64, 36), 8 (32, 67), 9 (96, 14) and 13 (32, 18).
    const Case cases[] = {
        {1280, 720, 12, 25, "fnt_ArialBlack_9", 36 + 36 + 2, 36 + 66 + 2, 64 + 134 * 6 - 8},
        {1600, 999, 12, 25, "fnt_ArialBlack_9", 67 + 48 + 2, 67 + 88 + 2, 32 + 134 * 8 - 8},
        {1920, 1000, 17, 30, "fnt_ArialBlack_12", 14 + 54 + 2, 14 + 99 + 2, 96 + 134 * 9 - 8},
        {2560, 1440, 17, 30, "fnt_ArialBlack_12", 18 + 78 + 2, 18 + 143 + 2, 32 + 134 * 13 - 8},
    };
    Harness h({.firstRoom = rm_game});
    // A display far larger than any of the windows: the overlay must not follow it.
    h.window().displayInfo = {3840, 2160, 96, 96};
    overlayOn(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Resized while the overlay is up.
        h.window().setSize(c.width, c.height);
        h.frames(1);

        struct Where {
            std::string_view label;
            int group, line;
        };
        const double right = c.width - 5;
        for (const Where w : {Where{"Room velocity: ", 0, 0}, Where{"F7 to decrease", 0, 1},
                              Where{"Size: ", 0, 6}, Where{"Player position: ", 1, 7},
                              Where{"Distance: ", 2, 18}, Where{"mouse y: ", 8, 44}}) {
            SCOPED_TRACE(w.label);
            const auto t = guiText(h, w.label);
            ASSERT_TRUE(t);
            EXPECT_DOUBLE_EQ(t->y, c.rightTop + w.group * c.group + w.line * c.line);
            EXPECT_EQ(t->x, right);
            EXPECT_EQ(t->halign, HAlign::Right);
            EXPECT_EQ(t->asset, c.font);
            EXPECT_EQ(t->colors[0], kGrey);
        }
        // The left column counts its lines afresh and numbers its groups from 1.
        const auto front = guiText(h, "run_col_spr_bgfront3: ");
        ASSERT_TRUE(front);
        EXPECT_DOUBLE_EQ(front->y, c.leftTop + 3 * c.group + 8 * c.line);
        EXPECT_EQ(front->x, 5);
        EXPECT_EQ(front->halign, HAlign::Left);
        const auto title = guiText(h, "Debug info: Game");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->y, 0);
        EXPECT_EQ(title->x, c.titleRight);
        EXPECT_EQ(title->asset, "fnt_ArialBlack_24");
    }
}

TEST(DebugDraw, TheRunColumnShowsLiveValues) {
    Harness h({.firstRoom = rm_game});
    // Lets the run cover some distance and its clock advance, so the values compared below are not
    // their starting zeros.
    h.frames(120);
    overlayOn(h);
    // 58.6 tells rounding from truncation: the column must read 59, not 58.
    h.world().fpsReal = 58.6;
    h.window().displayInfo = {1280, 800, 96, 96};
    h.frames(1);
    // The run writes these every step, before the overlay draws them.
    ASSERT_GT(G.runDistance, 0);
    // The expected texts are built after the last frame, because distance, clock and instance
    // count can change with each step and must match what that frame drew.
    const std::string distance = "Distance: " + showNumber(G.runDistance) + "px";
    const std::string time =
        "Time: " + G.showRunTimeM + ":" + G.showRunTimeS + ":" + G.showRunTimeDS;
    const std::string instances = "Total instances: " + std::to_string(h.world().liveCount());
    struct Case {
        std::string_view label, text;
    };
    for (const Case c :
         {Case{"Real FPS: ", "Real FPS: 59"}, Case{"Distance: ", distance}, Case{"Time: ", time},
          Case{"Resolution: ", "Resolution: 1280x800"}, Case{"Aspect: ", "Aspect: 1.60"},
          Case{"Total instances: ", instances}, Case{"Gravity: ", "Gravity: 0.30"}}) {
        const auto t = guiText(h, c.label);
        ASSERT_TRUE(t) << c.label;
        EXPECT_EQ(t->text, c.text);
    }
    // Without this, a clock that never ran would still match its own text above.
    EXPECT_NE(time, "Time: 0:0:0");
}

TEST(DebugDraw, HueSwatchesLieAlongTheBottomOfTheOverlay) {
    Harness h({.firstRoom = rm_game});
    h.window().setSize(800, 600);
    // The canvas is read with no further frame, so this relies on overlayOn having drawn one with
    // the overlay up.
    overlayOn(h);
    std::vector<DrawCmd> rects;
    for (const DrawCmd& d : guiCommands(h.canvas()))
        if (d.kind == DrawCmd::Kind::Rect)
            rects.push_back(d);
    // Stops the test here on a wrong count, since the loop below indexes nine entries.
    ASSERT_EQ(rects.size(), 9u);
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const DrawCmd& r = rects[static_cast<size_t>(k)];
        EXPECT_EQ(r.x, 10 + 50 * k);
        EXPECT_EQ(r.x2, 40 + 50 * k);
        // Measured up from the window's bottom edge: 600 - 40 = 560 and 600 - 10 = 590.
        EXPECT_EQ(r.y, 560);
        EXPECT_EQ(r.y2, 590);
        EXPECT_FALSE(r.outline);
        // Hue rises by 30 a swatch, from 0 at the left to 240 at the ninth, at full saturation and
        // value.
        EXPECT_EQ(r.colors[0], hsv(30 * k, 255, 255));
    }
}

TEST(DebugDraw, TheHueSpeedsShowOnlyOnceTheBackdropCycles) {
    Harness h({.firstRoom = rm_game});
    // Without dynamic colours the backdrop leaves these flags alone.
    G.confDinColors = 0;
    overlayOn(h);
    Bg& bg = *h.find<Bg>();
    const Debug& d = *h.find<Debug>();
    struct Case {
        double finalSync, middleSync, frontSync, debugVelCol;
        bool shown;
    };
    for (const Case c : {Case{1, 1, 1, 1, true}, Case{1, 1, 0, 1, false}, Case{0, 1, 1, 1, false},
                         Case{1, 1, 1, 0, false}}) {
        bg.finalSync = c.finalSync, bg.middleSync = c.middleSync, bg.frontSync = c.frontSync;
        bg.debugVelCol = c.debugVelCol;
        h.frames(1);
        EXPECT_EQ(bool(guiText(h, "currTHCSoft: ")), c.shown);
        const auto fro = guiText(h, "velColFro: ");
        ASSERT_EQ(bool(fro), c.shown);
        if (c.shown) {
            // Under the clock and its ring: rows 1 to 11 of the grid at ten window
            // pixels each.
            EXPECT_DOUBLE_EQ(fro->y, 112 + 5 * d.groupSep + 13 * d.lineSep);
        }
        // Whatever the backdrop does, the right column keeps its place.
        EXPECT_TRUE(guiText(h, "mouse x: "));
    }
}

TEST(DebugDraw, TheMenuColumnIsBlackAndHidesTheColourCountdownWithDynamicColours) {
    Harness h({.firstRoom = rm_menu});
    overlayOn(h);
    // Dynamic colours come first, so the pointer is still unrevealed when the countdown is checked
    // to be absent.
    for (double din : {1.0, 0.0}) {
        G.confDinColors = din;
        h.frames(1);
        const auto title = guiText(h, "Debug info: Menu");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->colors[0], kBlack);
        EXPECT_EQ(bool(guiText(h, "Time to change colour: ")), din == 0);
        if (din == 0) {
            // Revealed, the pointer takes a hue for the next half minute.
            h.find<RoomMenu>()->pointer.showMouseMoved = 1;
            // The countdown text comes from the drawn commands, so the revealed pointer needs one
            // more frame to show in it.
            h.frames(1);
            EXPECT_EQ(guiText(h, "Time to change colour: ")->text, "Time to change colour: 30");
        }
        EXPECT_EQ(guiText(h, "Simulated OS: 0")->text, "Simulated OS: 0");
        EXPECT_EQ(guiText(h, "Game Lang: ")->text, "Game Lang: " + G.lang);
        EXPECT_FALSE(guiText(h, "Debug info: Game"));
        EXPECT_FALSE(guiText(h, "run_col_spr_bgfinal1: "));
    }
}

TEST(DebugDraw, TheMenuMarksThePointerInTheWorldOnlyWhileOn) {
    Harness h({.firstRoom = rm_menu});
    // An off-centre spot with different fractions for x and y, so a mark left at the middle or
    // with its axes swapped would not match.
    h.input().pointerTo(h.window().width() / 3.0, h.window().height() / 4.0);
    h.frames(1);
    // With the overlay off nothing may draw this sprite, so the marks found later come from
    // switching it on.
    EXPECT_TRUE(h.drawsOf("spr_pixel").empty());
    overlayOn(h);
    // The input mapper marks the pointer too, half a pixel off.
    int exact = 0;
    // Counts only marks exactly on the pointer's room position; the total number of spr_pixel
    // draws would include the mapper's.
    for (const DrawCmd& p : h.drawsOf("spr_pixel"))
        if (p.x == h.world().pointerRoomX() && p.y == h.world().pointerRoomY()) {
            ++exact;
            EXPECT_EQ(p.space, Space::World);
            EXPECT_EQ(p.frame, 0);
        }
    EXPECT_EQ(exact, 1);
}

TEST(DebugDraw, TheMenuOutlinesTheHelpButtonAndShowsThePanelFlags) {
    Harness h({.firstRoom = rm_menu});
    const RoomMenu& m = *h.find<RoomMenu>();
    const Box help = helpButtonBox(m);
    const Box config = configButtonBox(m);
    // Clicks the middle of the settings button, which opens its panel and makes the showConfig
    // flag below read 1 instead of its resting value.
    clickAt(h, (config.x1 + config.x2) / 2, (config.y1 + config.y2) / 2);
    overlayOn(h);
    int outlines = 0;
    // The start zone's outline is lime; the help button's is drawn in black.
    for (const DrawCmd& d : h.canvas().commands())
        if (d.kind == DrawCmd::Kind::Rect && d.outline && d.colors[0] == kBlack) {
            ++outlines;
            EXPECT_EQ(d.x, help.x1);
            EXPECT_EQ(d.y, help.y1);
            // The outline's size is 20 sprite pixels times the current button scale, so it is
            // compared with the live scale and not with a fixed width.
            EXPECT_EQ(d.x2, help.x1 + 20 * m.buttons.scaleButtonsMenu);
            EXPECT_EQ(d.y2, help.y1 + 20 * m.buttons.scaleButtonsMenu);
        }
    // The checks inside the loop pass unnoticed if no rectangle matches; this count makes sure
    // that one did, and no more.
    EXPECT_EQ(outlines, 1);
    EXPECT_EQ(guiText(h, "showConfig: ")->text, "showConfig: 1");
    EXPECT_EQ(guiText(h, "Colour: ")->text, "Colour: " + num(m.pointer.colorMouse_1));
    EXPECT_EQ(guiText(h, "Scale Buttons: ")->text,
              "Scale Buttons: " + num(m.buttons.scaleButtonsMenu));
}

} // namespace
} // namespace md::test
