// The gamepad pointer, the menu's own pointer and the system cursor.

#include "Harness.hpp"
#include "MenuTestSupport.hpp"
#include "debug/Debug.hpp"
#include "menu/MenuLayout.hpp"
#include "menu/MouseGP.hpp"
#include "menu/RoomMenu.hpp"
#include "menu/SettingsParts.hpp"
#include "shell/Rooms.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace md {
namespace {

using test::Harness;
using test::pointAt;

// A menu whose input mapper chose pad 0.
void menuWithPad(Harness& h) {
    // The pad is plugged in before the restart because the menu settles on its pad when it opens.
    // One plugged in later does not steer that visit.
    h.input().padPlugged(0, true);
    h.world().restartRoom();
    h.frames(1);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller would
    // run on without a pad.
    ASSERT_EQ(G.gpNum, 0);
}

// Writes all four axes of pad 0 each time, so nothing from an earlier call lingers. The values
// then stay until the next call, and a test has to set them back to 0 to let the mouse lead again.
void setSticks(Harness& h, double rx, double ry, double lx, double ly) {
    Input& in = h.input();
    in.padAxisValue(0, PadAxis::RightX, rx);
    in.padAxisValue(0, PadAxis::RightY, ry);
    in.padAxisValue(0, PadAxis::LeftX, lx);
    in.padAxisValue(0, PadAxis::LeftY, ly);
}

// Steers the pointer with the left stick to within a pixel or two of a window point.
void steerTo(Harness& h, double wx, double wy) {
    // The loop is bounded so that a pointer that cannot arrive ends in failed expectations in the
    // caller and not in a hang.
    for (int guard = 0; guard < 400; ++guard) {
        const double dx = wx - h.input().pointerX(), dy = wy - h.input().pointerY();
        if (std::fabs(dx) < 1.5 && std::fabs(dy) < 1.5)
            break;
        // A full push moves 15 px a frame, so d / 15 is the deflection that covers the remaining
        // distance in one frame. With 40 px to go the pushes are 1, 1 and 0.667, for steps of 15,
        // 15 and 10.
        auto push = [](double d) { return std::clamp(d / 15, -1.0, 1.0); };
        setSticks(h, 0, 0, std::fabs(dx) < 1.5 ? 0 : push(dx), std::fabs(dy) < 1.5 ? 0 : push(dy));
        h.frames(1);
    }
    // The sticks are released and one more frame runs, so the menu sees the pointer at rest on its
    // target before the caller presses anything.
    setSticks(h, 0, 0, 0, 0);
    h.frames(1);
}

// The window point over a room point of the menu.
struct WindowPoint {
    double x, y;
};
// Stick steering works in window pixels while the menu's boxes are in room coordinates. The
// viewport is fitted to the window's present size on each call, then maps the point through the
// current view.
WindowPoint windowPoint(Harness& h, double roomX, double roomY) {
    World& w = h.world();
    const Viewport vp =
        Viewport::fit(w.portWidth(), w.portHeight(), h.window().width(), h.window().height());
    return {vp.toWindowX(w.view(), roomX), vp.toWindowY(w.view(), roomY)};
}

// The button is down for exactly one frame. Its release is set after that frame, so the menu sees
// it only when the caller runs another.
void pressPad(Harness& h, PadButton b) {
    h.input().padButton(0, b, true);
    h.frames(1);
    h.input().padButton(0, b, false);
}

// One unit of deflection is worth 15 px a frame on each axis, and the two sticks are added without
// a cap, so both pushed fully right give 30. The row with rx -1 and lx 0.5 nets -0.5, which is
// -7.5 px.
TEST(MouseGP, EitherStickMovesThePointerAndBothAddUp) {
    struct Case {
        double rx, ry, lx, ly, dx, dy;
    };
    const Case cases[] = {
        {0.11, -0.11, 0.11, -0.11, 0, 0}, // the dead zone's edge moves nothing
        {0, 0, 1, 0, 15, 0},
        {1, 0, 1, 0, 30, 0},
        {0, 0, 0, -1, 0, -15}, // up the screen
        {0, -1, 0, -1, 0, -30},
        {0.5, 0, 0, 0.2, 7.5, 3},
        {-1, 1, 0.5, 0, -7.5, 15},
    };
    Harness h({.firstRoom = rm_menu});
    menuWithPad(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rx << " " << c.ry << " " << c.lx << " " << c.ly);
        h.input().pointerTo(500, 400);
        h.frames(1); // sticks at rest: the entity follows the mouse
        setSticks(h, c.rx, c.ry, c.lx, c.ly);
        // Two frames, hence the doubled offsets below: the second step must start from where the
        // first one ended. For 7.5 px a frame the pointer goes from 500 to 515.
        h.frames(2);
        EXPECT_DOUBLE_EQ(h.input().pointerX(), 500 + 2 * c.dx);
        EXPECT_DOUBLE_EQ(h.input().pointerY(), 400 + 2 * c.dy);
        const MouseGP& gp = *h.find<MouseGP>();
        EXPECT_DOUBLE_EQ(gp.x, 500 + 2 * c.dx);
        EXPECT_DOUBLE_EQ(gp.y, 400 + 2 * c.dy);
        // The windowed backend moves the system pointer to match.
        EXPECT_EQ(h.input().takeWarp().pending, c.dx != 0 || c.dy != 0);
        // The next case needs sticks at rest, or its first frame would steer the pointer away from
        // 500, 400.
        setSticks(h, 0, 0, 0, 0);
    }
}

TEST(MouseGP, TheMouseLeadsWhileTheSticksRestAndThePointerMayLeaveTheWindow) {
    Harness h({.firstRoom = rm_menu});
    menuWithPad(h);
    h.input().pointerTo(200, 100);
    h.frames(1);
    setSticks(h, 0, 0, -1, 0);
    h.frames(20); // 300 px left: past the window's edge
    EXPECT_DOUBLE_EQ(h.input().pointerX(), -100);
    // The sticks must be at rest before the mouse is placed, since a deflected stick would go on
    // moving the pointer from the new spot.
    setSticks(h, 0, 0, 0, 0);
    h.input().pointerTo(700, 300); // the mouse takes over
    h.frames(1);
    EXPECT_DOUBLE_EQ(h.find<MouseGP>()->x, 700);
    setSticks(h, 0, 0, 0, 1);
    h.frames(1);
    EXPECT_DOUBLE_EQ(h.input().pointerX(), 700);
    EXPECT_DOUBLE_EQ(h.input().pointerY(), 315) << "the stick starts where the mouse left it";
}

TEST(MouseGP, APadChosenOnlyAfterTheMenuOpenedDoesNotSteerThisVisit) {
    Harness h({.firstRoom = rm_menu});
    ASSERT_EQ(G.gpNum, -1);
    h.input().padPlugged(0, true);
    h.input().pointerTo(300, 300);
    // With the pad in use, both sticks held fully over would carry the pointer 150 px along each
    // axis in five frames, so an unchanged 300, 300 leaves no doubt.
    setSticks(h, 1, 1, 1, 1);
    h.frames(5);
    EXPECT_DOUBLE_EQ(h.input().pointerX(), 300);
    EXPECT_DOUBLE_EQ(h.input().pointerY(), 300);
    EXPECT_EQ(h.find<RoomMenu>()->pointer.showMouseMoved, 0);
}

TEST(MouseGP, APadAloneOpensEveryPanelAndUsesTheSettings) {
    Harness h({.firstRoom = rm_menu});
    menuWithPad(h);
    RoomMenu& m = *h.find<RoomMenu>();
    // Each row pairs the box to press with the flag that tells whether its panel is open. The
    // settings come last because the music bar is tried inside them afterwards.
    const struct {
        Box (*button)(const RoomMenu&);
        double (*shown)(const RoomMenu&);
    } panels[] = {
        {statsButtonBox, [](const RoomMenu& r) { return r.stats.showStatsMenu; }},
        {helpButtonBox, [](const RoomMenu& r) { return r.help.showHelpMenu; }},
        {configButtonBox, [](const RoomMenu& r) { return r.config.showConfig; }},
    };
    for (const auto& p : panels) {
        const Box b = p.button(m);
        const WindowPoint at = windowPoint(h, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
        // The box's middle is a room point and has to be converted first, as the stick moves the
        // pointer in window pixels.
        steerTo(h, at.x, at.y);
        pressPad(h, PadButton::A);
        EXPECT_EQ(p.shown(m), 1);
        // Long enough for the panel to fade in fully before the next press.
        h.frames(10);
        // The captureless lambdas are held as plain function pointers, so comparing them
        // identifies the settings row.
        if (p.shown == panels[2].shown)
            break;                 // the settings stay open
        pressPad(h, PadButton::Y); // back closes it
        h.frames(12);
        EXPECT_EQ(p.shown(m), 0);
    }
    // The music bar, dragged with face button 1 held.
    const Box bar = musicBarBox(m);
    // The drag runs from 20 units inside the left end to 1 unit short of the right end. On the
    // bar's 255 units that target is about 0.996, and because steering stops within 1.5 px of it,
    // the test asks only for more than 0.95.
    const WindowPoint from = windowPoint(h, bar.x1 + 20, (bar.y1 + bar.y2) / 2);
    const WindowPoint to = windowPoint(h, bar.x2 - 1, (bar.y1 + bar.y2) / 2);
    steerTo(h, from.x, from.y);
    // The button stays down through the steering, as steerTo changes only the stick axes.
    h.input().padButton(0, PadButton::A, true);
    h.frames(1);
    EXPECT_EQ(m.config.changeMusciBar, 1);
    steerTo(h, to.x, to.y);
    h.input().padButton(0, PadButton::A, false);
    h.frames(1);
    EXPECT_GT(G.musicLvl, 0.95);
}

// The menu pointer as the last frame drew it, if it did.
std::optional<DrawCmd> menuPointer(Harness& h) {
    // An empty result means the pointer was not drawn. More than one draw is reported as a failure
    // here, so every caller also checks that it is drawn once.
    const auto d = h.drawsOf("spr_mouse");
    if (d.empty())
        return std::nullopt;
    EXPECT_EQ(d.size(), 1u);
    return d.front();
}

TEST(MenuPointer, RevealedByAMoveOfMoreThanTenPixelsFromWhereThePointerSettled) {
    Harness h({.firstRoom = rm_menu});
    // During the first 30 frames the reference follows the pointer.
    for (int k = 0; k < 30; ++k) {
        // The pointer travels from 100 to 245, far beyond ten pixels in total, yet stays hidden
        // because the reference moves along with it.
        pointAt(h, 100 + 5 * k, 100);
        h.frames(1);
    }
    EXPECT_FALSE(menuPointer(h));
    EXPECT_TRUE(h.window().cursorShown);
    const double settled = 100 + 5 * 29;
    // The straight distance from 245, 100 to 255, 90 is about 14 px, so staying hidden shows that
    // each axis is measured by itself and that exactly 10 is not enough.
    pointAt(h, settled + 10, 90);
    h.frames(5);
    EXPECT_FALSE(menuPointer(h)) << "exactly 10 px along each axis";
    // Only the vertical offset counts here, and 10.5 is just past the limit.
    pointAt(h, settled, 100 + 10.5);
    h.frames(1);
    const RoomMenu& m = *h.find<RoomMenu>();
    EXPECT_EQ(m.pointer.showMouseMoved, 1);
    const auto p = menuPointer(h);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, settled, 1e-9);
    EXPECT_NEAR(p->y, 110.5, 1e-9);
    EXPECT_EQ(p->xscale, 1);
    EXPECT_EQ(p->alpha, 1);
    EXPECT_EQ(p->colors[0], hsv(m.pointer.colorMouse_1, 180, 220));
    EXPECT_EQ(m.pointer.colorMouse, hsv(m.pointer.colorMouse_1, 180, 220));
    EXPECT_FALSE(h.window().cursorShown) << "the menu's pointer replaces the system's";
    // It stays revealed, even with the pointer back home.
    pointAt(h, settled, 100);
    h.frames(1);
    EXPECT_TRUE(menuPointer(h));
}

TEST(MenuPointer, AStickRevealsItAtOnce) {
    Harness h({.firstRoom = rm_menu});
    menuWithPad(h);
    // A deflection of 0.2 is beyond the 0.11 dead zone but moves the pointer only 3 px. That is
    // under the ten pixels a mouse needs, so it is the stick itself that reveals the pointer.
    setSticks(h, 0, 0, 0.2, 0);
    h.frames(1);
    EXPECT_EQ(h.find<RoomMenu>()->pointer.showMouseMoved, 1);
    EXPECT_TRUE(menuPointer(h));
}

TEST(MenuPointer, DrawnOnlyNearTheWindowAndNeverOverThePrompt) {
    Harness h({.firstRoom = rm_menu});
    // Setting the flag directly skips the 30 settling frames and the ten-pixel move. Only the
    // position and the prompt then decide whether it is drawn.
    h.find<RoomMenu>()->pointer.showMouseMoved = 1;
    const double w = h.window().width(), ht = h.window().height();
    // spr_mouse is 10 x 14.
    const struct {
        double x, y;
        bool drawn;
    } cases[] = {{-9.5, 50, true},  {-10, 50, false}, {w + 9.5, 50, true},   {w + 10, 50, false},
                 {50, -13.5, true}, {50, -14, false}, {50, ht + 13.5, true}, {50, ht + 14, false}};
    // The margin is one sprite width at the left and right and one sprite height at the top and
    // bottom, with the limit itself excluded: -9.5 is drawn and -10 is not.
    for (const auto& c : cases) {
        h.input().pointerTo(c.x, c.y);
        h.frames(1);
        EXPECT_EQ(bool(menuPointer(h)), c.drawn) << c.x << ", " << c.y;
    }
    // The pointer goes back inside the window first, so that the prompt is the only reason left
    // for not drawing it.
    h.input().pointerTo(50, 50);
    G.showUpdateMessage = 1;
    h.frames(1);
    EXPECT_FALSE(menuPointer(h));
    EXPECT_FALSE(h.window().cursorShown);
}

TEST(MenuPointer, ItsHueCyclesWithDynamicColoursAndJumpsEveryHalfMinuteWithout) {
    for (double din : {1.0, 0.0}) {
        SCOPED_TRACE(din);
        Harness h({.firstRoom = rm_menu});
        G.confDinColors = din;
        RoomMenu& m = *h.find<RoomMenu>();
        const double seed = m.pointer.iniMouseColor;
        EXPECT_GE(seed, 5);
        EXPECT_LT(seed, 250);
        EXPECT_EQ(m.pointer.colorMouse_1, seed);
        m.pointer.showMouseMoved = 1;
        h.frames(1);
        const double first = m.pointer.colorMouse_1;
        if (din == 1) {
            // 127.5 is the middle of the range from 5 to 250 that the seed is also checked
            // against.
            EXPECT_NEAR(first, 127.5, 5) << "the oscillator starts near the middle";
            h.frames(60);
            EXPECT_NE(m.pointer.colorMouse_1, first);
            // The countdown checks below hold only without dynamic colours.
            continue;
        }
        EXPECT_NEAR(m.pointer.countDownToRandomColor, 30, 1e-9) << "a hue at once";
        // The 30 seconds take 1800 frames. The first hue was picked on the frame already run, so
        // it must last 1799 more and change on the one after.
        h.frames(1799);
        EXPECT_EQ(m.pointer.colorMouse_1, first) << "held for 30 s";
        h.frames(1);
        EXPECT_NE(m.pointer.colorMouse_1, first);
        EXPECT_GE(m.pointer.colorMouse_1, 5);
        EXPECT_LT(m.pointer.colorMouse_1, 250);
    }
}

TEST(MenuPointer, FadesWithTheLogoAndTheRunHidesTheCursor) {
    Harness h({.firstRoom = rm_menu});
    h.find<RoomMenu>()->pointer.showMouseMoved = 1;
    h.tap(Key::Space);
    // The sequence begins two frames after the tap, so these four frames reach its third fade
    // step. The logo is then at about 0.4, faded but still visible enough to compare.
    h.frames(4);
    const RoomMenu& m = *h.find<RoomMenu>();
    ASSERT_EQ(m.start.startGame, 1);
    const auto p = menuPointer(h);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->alpha, m.logo.alphaLogo);
    EXPECT_LT(p->alpha, 1);
    // The run room opens about fifty frames after the request, and the limit of 200 only stops a
    // sequence that never gets there.
    for (int k = 0; k < 200 && h.world().room() == rm_menu; ++k)
        h.frames(1);
    ASSERT_EQ(h.world().room(), rm_game);
    EXPECT_FALSE(h.window().cursorShown);
    // A new visit shows the system cursor until its own pointer is revealed.
    h.world().gotoRoom(rm_menu);
    h.frames(1);
    EXPECT_TRUE(h.window().cursorShown);
    EXPECT_EQ(h.find<RoomMenu>()->pointer.showMouseMoved, 0);
}

TEST(MenuPointer, TouchBuildsHaveNoMenuPointerAndKeepTheCursor) {
    Harness h({.firstRoom = rm_menu, .platformClass = 1});
    // Forty frames outlast the 30 settling frames, and the pointer jumps 20 px at a time. In the
    // default build that would reveal the menu's pointer.
    for (int k = 0; k < 40; ++k) {
        pointAt(h, 100 + 20 * k % 400, 100);
        h.frames(1);
    }
    EXPECT_FALSE(menuPointer(h));
    EXPECT_TRUE(h.window().cursorShown);
}

TEST(PlayButton, DrawnUnseenWithTheZoneOutlinedOnlyForTheOverlay) {
    Harness h({.firstRoom = rm_menu});
    const double s = h.find<RoomMenu>()->buttons.scaleButtonsMenu;
    // Counts the pure green outlined rectangles of the last frame and checks the corners of each.
    // The zone reaches 275 to either side of the middle, 320, hence 45 and 595.
    auto outlines = [&] {
        int n = 0;
        for (const DrawCmd& d : h.canvas().commands())
            if (d.kind == DrawCmd::Kind::Rect && d.outline && d.colors[0] == Rgb{0, 255, 0}) {
                EXPECT_EQ(d.x, 45);
                EXPECT_EQ(d.y, 30);
                EXPECT_EQ(d.x2, 595);
                EXPECT_EQ(d.y2, 320);
                ++n;
            }
        return n;
    };
    h.frames(1);
    const auto button = h.drawsOf("spr_buttonPlay");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button[0].x, 320);
    EXPECT_DOUBLE_EQ(button[0].y, 180 + 11 * s);
    // The width scale shrinks as the menu scale grows but is capped at 0.95. With s = 1 the cap
    // applies, and with s = 2 it would be 0.875.
    EXPECT_DOUBLE_EQ(button[0].xscale, std::min(0.95, 1.75 / s));
    // The button is still issued as a draw, only fully transparent, so it must be looked for in
    // the commands and not by its visibility.
    EXPECT_EQ(button[0].alpha, 0);
    bool caption = false;
    for (const DrawCmd& d : h.canvas().commands())
        if (d.kind == DrawCmd::Kind::Text && d.text == G.text_PLAY) {
            caption = true;
            EXPECT_EQ(d.alpha, 0);
            EXPECT_EQ(d.asset, "fnt_ArialBlack_24");
            EXPECT_EQ(d.halign, HAlign::Center);
            EXPECT_EQ(d.valign, VAlign::Middle);
        }
    EXPECT_TRUE(caption);
    EXPECT_EQ(outlines(), 0);
    // The tap runs a frame of its own, so the commands counted next already include the overlay.
    h.tap(Key::F3);
    EXPECT_EQ(outlines(), 1);
}

} // namespace
} // namespace md
