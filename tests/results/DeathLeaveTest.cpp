/*
 * Checks when and by which inputs the results screen returns to the menu. Ending the run counts as
 * results frame 1; input is ignored through frame 17, and from frame 18 on one frame without input
 * must pass before a press counts. The tests step through those frames with scripted presses and
 * read the current room to see whether the screen was left.
 */
#include "ResultsFixture.hpp"
#include "run/RoomGame.hpp"

#include <functional>
#include <set>

namespace md::test {
namespace {

struct WaitCase {
    const char* name;
    std::set<int> spaceOn; // results frames with Space pressed; frame 1 is the Escape
    int leavesOn;          // 0: still on the results after frame 30
};

// Quiet frames count only from frame 18 on. A press in 17 leaves 18 quiet, so 19 works; a press in
// 18 moves the quiet frame to 19, so 20 works, while a second press in 19 finds no quiet frame
// before it.
const WaitCase kWaits[] = {
    {"the last frame of the wait is ignored", {17}, 0},
    {"after a quiet first frame past the wait", {17, 19}, 19},
    {"the first frame past the wait needs a quiet one before it", {18}, 0},
    {"a quiet frame, then the press", {18, 20}, 20},
    {"no quiet frame between presses", {18, 19}, 0},
    {"every frame of the wait pressed",
     {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19},
     19},
};

TEST(ResultsLeave, WaitsThreeTenthsAndThenForAFrameWithoutInput) {
    for (const WaitCase& wc : kWaits) {
        SCOPED_TRACE(wc.name);
        RunEnd r;
        r.quit();
        int left = 0;
        // Starts at 2 because quit() was frame 1. Either branch advances one frame, which keeps f
        // equal to the results frame.
        for (int f = 2; f <= 30 && left == 0; ++f) {
            if (wc.spaceOn.contains(f))
                r.h.tap(Key::Space);
            else
                r.h.frames(1);
            if (r.h.world().room() == rm_menu)
                left = f;
        }
        EXPECT_EQ(left, wc.leavesOn);
    }
}

TEST_F(ResultsRun, UpHeldFromTheMomentOfDeathKeepsTheResultsUntilReleased) {
    h.frames(10);
    h.press(Key::Up);
    quit();
    h.frames(60);
    EXPECT_EQ(h.world().room(), rm_game);
    EXPECT_EQ(death().unpressedButtons, 1);
    h.release(Key::Up);
    // The frame of the release only serves as the quiet one; leaving takes the new press after it.
    h.frames(1);
    EXPECT_EQ(h.world().room(), rm_game);
    h.tap(Key::Space);
    EXPECT_EQ(h.world().room(), rm_menu);
}

struct LeaveInput {
    const char* name;
    // Called with true to press and false to release, so one loop can drive keys, mouse and pad
    // alike.
    std::function<void(Input&, bool down)> apply;
    bool leaves;
};

std::function<void(Input&, bool)> key(Key k) {
    // Captures the key by value because the returned function outlives this call.
    return [k](Input& in, bool down) { down ? in.keyDown(k) : in.keyUp(k); };
}
std::function<void(Input&, bool)> pad(PadButton b) {
    return [b](Input& in, bool down) { in.padButton(0, b, down); };
}

const LeaveInput kInputs[] = {
    {"Escape", key(Key::Escape), true},
    {"Space", key(Key::Space), true},
    {"Backspace", key(Key::Backspace), true},
    {"Enter", key(Key::Return), true},
    {"Up", key(Key::Up), true},
    {"Down", key(Key::Down), true},
    {"W", key(Key::W), true},
    {"S", key(Key::S), true},
    {"E", key(Key::E), true},
    {"mouse", [](Input& in, bool down) { down ? in.mouseDown() : in.mouseUp(); }, true},
    {"pad B", pad(PadButton::B), true},
    {"pad start", pad(PadButton::Start), true},
    {"pad select", pad(PadButton::Back), true},
    {"pad A, through the up flag", pad(PadButton::A), true},
    {"Left", key(Key::Left), false},
    {"T", key(Key::T), false},
    {"pad X", pad(PadButton::X), false},
    {"pad Y", pad(PadButton::Y), false},
};

TEST(ResultsLeave, TheLeaveInputsGoBackToTheMenuWithTheContinueSound) {
    for (const LeaveInput& li : kInputs) {
        SCOPED_TRACE(li.name);
        RunEnd r;
        r.h.input().padPlugged(0, true);
        // Matches the pad index 0 that the pad entries send to.
        G.gpNum = 0;
        r.quit();
        // Ends at results frame 20, so the input under test arrives in frame 21.
        r.h.frames(19); // the wait, then a frame without input
        li.apply(r.h.input(), true);
        r.h.frames(1);
        li.apply(r.h.input(), false);
        EXPECT_EQ(r.h.world().room(), li.leaves ? rm_menu : rm_game);

        std::vector<SoundEvent> continues;
        for (const SoundEvent& e : r.h.audio().log())
            if (e.name == "snd_continue")
                continues.push_back(e);
        // Stops here on a wrong count, before continues[0] is read.
        ASSERT_EQ(continues.size(), li.leaves ? 1u : 0u);
        if (li.leaves) {
            EXPECT_EQ(continues[0].gain, G.FXsoundsLvl);
            EXPECT_EQ(continues[0].priority, 10);
            EXPECT_GE(continues[0].pitch, 0.7);
            EXPECT_LT(continues[0].pitch, 1.3);
        }
    }
}

} // namespace
} // namespace md::test
