/*
 * Drives a whole game through the harness: each test feeds in key, pad or pointer input, steps
 * frames, and reads the result back from the global control flags. Most checks go through flags(),
 * which reads control_click_keep as up and control_leftSide_keep as down. The order matters, since
 * input must be set before the frame that is to read it. Pad tests also rebuild the room after
 * plugging, because the slot in G.gpNum is picked when the mapper is made.
 */
#include "shell/Controls.hpp"

#include "Harness.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace md {
namespace {

using test::Harness;

// Compared exactly: the flags are doubles, but the tests expect nothing except 0 and 1.
struct Flags {
    double up, down;
    bool operator==(const Flags&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Flags& f) {
    return o << "{up " << f.up << ", down " << f.down << "}";
}
Flags flags() {
    return {G.control_click_keep, G.control_leftSide_keep};
}

// A run whose mapper was made with these pad slots connected.
void rebuildWithPads(Harness& h, std::initializer_list<int> slots) {
    // Plugging comes before the restart, since a mapper that already exists does not look for pads
    // again. An empty list just rebuilds the room with the pads as they are.
    for (int s : slots)
        h.input().padPlugged(s, true);
    h.world().restartRoom();
    h.frames(1);
}

TEST(Controls, KeyboardSetsTheFlagsWhileHeld) {
    const struct {
        std::vector<Key> keys;
        Flags expected;
    } cases[] = {
        {{Key::Up}, {1, 0}},
        {{Key::W}, {1, 0}},
        {{Key::Space}, {1, 0}},
        {{Key::Down}, {0, 1}},
        {{Key::S}, {0, 1}},
        {{Key::Up, Key::Down}, {1, 1}},
        {{Key::Space, Key::S}, {1, 1}},
        {{Key::Left}, {0, 0}},
        {{Key::Return}, {0, 0}},
        {{Key::A, Key::D}, {0, 0}},
    };
    // One harness serves every case, so each case must release its keys and run a frame, or they
    // would leak into the next one.
    Harness h;
    for (const auto& c : cases) {
        for (Key k : c.keys)
            h.press(k);
        h.frames(1);
        EXPECT_EQ(flags(), c.expected) << keyName(c.keys[0]);
        // Five more frames tell a held flag from one that is raised only on the frame of the
        // press.
        h.frames(5);
        EXPECT_EQ(flags(), c.expected) << "still held";
        for (Key k : c.keys)
            h.release(k);
        h.frames(1);
        EXPECT_EQ(flags(), (Flags{0, 0})) << "released";
    }
}

TEST(Controls, PadButtonsOfTheChosenPadOnly) {
    const struct {
        PadButton button;
        Flags expected;
    } cases[] = {
        {PadButton::A, {1, 0}},        {PadButton::DpadUp, {1, 0}},       {PadButton::B, {0, 1}},
        {PadButton::X, {0, 1}},        {PadButton::DpadDown, {0, 1}},     {PadButton::Y, {0, 0}},
        {PadButton::DpadLeft, {0, 0}}, {PadButton::LeftShoulder, {0, 0}},
    };
    Harness h;
    rebuildWithPads(h, {0, 1});
    // Slots 0 and 1 are both connected and the highest wins, so pad 1 is the one that steers.
    ASSERT_EQ(G.gpNum, 1);
    for (const auto& c : cases) {
        // Pressed first and alone, so a flag raised here could only come from the wrong pad.
        h.input().padButton(0, c.button, true); // not the chosen pad
        h.frames(1);
        EXPECT_EQ(flags(), (Flags{0, 0})) << padButtonName(c.button) << " on pad 0";
        h.input().padButton(1, c.button, true);
        h.frames(1);
        EXPECT_EQ(flags(), c.expected) << padButtonName(c.button);
        h.input().padButton(0, c.button, false);
        h.input().padButton(1, c.button, false);
        h.frames(1);
        EXPECT_EQ(flags(), (Flags{0, 0}));
    }
}

TEST(Controls, SticksCountOnlyBeyondTheThreshold) {
    const struct {
        PadAxis axis;
        double value;
        Flags expected;
    } cases[] = {
        {PadAxis::LeftY, -0.11, {0, 0}},     {PadAxis::LeftY, 0.11, {0, 0}},
        {PadAxis::LeftY, -0.110001, {0, 0}}, // within the game's tolerance of the threshold
        {PadAxis::LeftY, -0.12, {1, 0}},     {PadAxis::LeftY, 0.12, {0, 1}},
        {PadAxis::LeftY, -1, {1, 0}},        {PadAxis::RightY, -0.5, {1, 0}},
        {PadAxis::RightY, 0.5, {0, 1}},      {PadAxis::RightY, 0.11, {0, 0}},
        {PadAxis::LeftX, -1, {0, 0}},        {PadAxis::RightX, 1, {0, 0}},
        {PadAxis::TriggerLeft, 1, {0, 0}},
    };
    Harness h;
    rebuildWithPads(h, {2});
    ASSERT_EQ(G.gpNum, 2);
    // The axis goes back to 0 after each case because values persist: a LeftY left at -1 would
    // still hold up during the RightY cases. Negative Y is up and positive is down.
    for (const auto& c : cases) {
        h.input().padAxisValue(2, c.axis, c.value);
        h.frames(1);
        EXPECT_EQ(flags(), c.expected) << padAxisName(c.axis) << " " << c.value;
        h.input().padAxisValue(2, c.axis, 0);
    }
}

// The pointer's place across the view, in world pixels; the window is ten
// pixels to one and the camera is panning, so the view's left edge moves.
double windowXAcross(double across) {
    return across * 10;
}

// The halves meet at 96 across the view: 96.2 gives up, 95.8 gives down, and 96 itself gives
// neither.
TEST(Controls, PointerHalvesSteerOnlyTheTouchBuild) {
    const struct {
        int platformClass;
        double across;
        Flags expected;
    } cases[] = {
        {1, 150, {1, 0}}, {1, 96.2, {1, 0}}, {1, 96, {0, 0}}, {1, 95.8, {0, 1}}, {1, 10, {0, 1}},
        {0, 150, {0, 0}}, {2, 150, {0, 0}},  {2, 10, {0, 0}}, {4, 150, {0, 0}},  {4, 10, {0, 0}},
    };
    for (const auto& c : cases) {
        Harness h({.platformClass = c.platformClass});
        // Lets the camera move, so that view and room positions differ. With the left edge past 5,
        // a pointer 95.8 across lies beyond 100.8 in the room, and a mapper that compared room x
        // with 96 would wrongly answer up.
        h.frames(20);
        ASSERT_GT(h.world().view().left, 5) << "the camera should be panning";
        h.input().pointerTo(windowXAcross(c.across), 500);
        h.frames(1);
        EXPECT_EQ(flags(), (Flags{0, 0})) << "a pointer that is not pressed does nothing";
        h.input().mouseDown();
        h.frames(1);
        EXPECT_EQ(flags(), c.expected) << "OS " << c.platformClass << " at " << c.across;
        h.input().mouseUp();
        h.frames(1);
        EXPECT_EQ(flags(), (Flags{0, 0}));
    }
}

TEST(Controls, HighestConnectedSlotIsChosenOnceForTheGame) {
    Harness h;
    EXPECT_EQ(G.gpNum, -1);
    rebuildWithPads(h, {0, 1});
    EXPECT_EQ(G.gpNum, 1);

    // Neither a higher pad plugged in later nor unplugging the chosen one changes it.
    rebuildWithPads(h, {3});
    EXPECT_EQ(G.gpNum, 1);
    // Pad 3 holds A while the chosen pad 1 is gone. Had the rebuilt mapper switched to slot 3, the
    // up flag would read 1 below.
    h.input().padPlugged(1, false);
    h.input().padButton(3, PadButton::A, true);
    rebuildWithPads(h, {});
    EXPECT_EQ(G.gpNum, 1);
    EXPECT_EQ(flags(), (Flags{0, 0})) << "an unplugged pad reads as released";
}

TEST(Controls, NoPadSupportMeansNoPad) {
    Harness h;
    h.input().setPadSupported(false);
    rebuildWithPads(h, {0, 2});
    EXPECT_EQ(G.gpNum, -1);
}

TEST(Controls, PadPluggedInAtTheMenuIsFoundByTheRun) {
    Harness h({.firstRoom = rm_menu});
    ASSERT_NE(h.find<Controls>(), nullptr);
    EXPECT_EQ(G.gpNum, -1);
    h.input().padPlugged(2, true);
    h.frames(3);
    EXPECT_EQ(G.gpNum, -1) << "the menu's mapper has already looked";
    // The new room makes a new mapper, and with G.gpNum still -1 the choice is open, so it finds
    // slot 2.
    h.world().gotoRoom(rm_game);
    h.frames(1);
    EXPECT_EQ(G.gpNum, 2);
    h.input().padButton(2, PadButton::A, true);
    h.frames(1);
    EXPECT_EQ(flags(), (Flags{1, 0}));
}

TEST(Controls, CreationClearsAllEightFlagsAndKeepUpStaysClear) {
    Harness h;
    h.press(Key::Up);
    h.frames(1);
    // Sets seven of the eight by hand; control_click_keep is already 1 from the held Up key.
    for (double* f : {&G.control_up, &G.control_down, &G.control_left, &G.control_right,
                      &G.control_click, &G.control_click_keep_up, &G.control_leftSide_keep})
        *f = 1;
    h.world().restartRoom();
    h.frames(1); // ends with the new room built and its mapper created
    for (double f : {G.control_up, G.control_down, G.control_left, G.control_right, G.control_click,
                     G.control_click_keep, G.control_click_keep_up, G.control_leftSide_keep})
        EXPECT_EQ(f, 0);
    G.control_click_keep_up = 1;
    // The first frame in which the new mapper reads the keys, so the held Up raises its flag again
    // while the 1 put in by hand is cleared.
    h.frames(1);
    EXPECT_EQ(G.control_click_keep_up, 0);
    EXPECT_EQ(G.control_click_keep, 1) << "Up is still held";
}

TEST(Controls, RunAndMenuMakeTheMapperInTheirOrder) {
    Harness h;
    std::vector<std::string> kinds;
    for (Entity* e : h.world().live())
        kinds.emplace_back(e->kind());
    // A kind that is absent gives kinds.size(). A missing chunk_0 therefore fails the first check,
    // and a missing controls fails the second.
    const auto at = [&](std::string_view k) {
        return std::find(kinds.begin(), kinds.end(), k) - kinds.begin();
    };
    EXPECT_LT(at("chunk_0"), at("controls"));
    EXPECT_EQ(at("controls") + 1, at("spawnerController"));
    EXPECT_EQ(h.world().count<Controls>(), 1u);

    Harness menu({.firstRoom = rm_menu});
    EXPECT_EQ(menu.world().count<Controls>(), 1u);
}

TEST(Controls, PointerMarkerOnlyWithTheDebugOverlay) {
    for (int room : {rm_game, rm_menu}) {
        Harness h({.firstRoom = room});
        h.input().pointerTo(333, 222);
        // Read after the frame: the view the frame drew with is still in force.
        const auto markers = [&] {
            // The marker is expected at the pointer's room position plus half a pixel. Matching
            // both coordinates and frame 0 keeps other spr_pixel draws out of the count.
            const double x = h.world().pointerRoomX() + 0.5, y = h.world().pointerRoomY() + 0.5;
            int n = 0;
            for (const DrawCmd& d : h.drawsOf("spr_pixel"))
                n += d.x == x && d.y == y && d.frame == 0;
            return n;
        };
        h.frames(1);
        EXPECT_EQ(markers(), 0) << room;
        // Takes effect in the next frame's drawing. The second room expects no marker at first, so
        // it relies on a new Harness starting with the overlay off.
        G.showDebugInfo = 1;
        h.frames(1);
        EXPECT_EQ(markers(), 1) << room;
    }
}

} // namespace
} // namespace md
