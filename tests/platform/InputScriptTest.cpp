/*
 * Feeds text scripts to InputScript::parse and looks at both outcomes: the error list for lines it
 * must refuse, and the state of an Input after apply() has played chosen frames into it. A script
 * line starts with its frame number, and apply() is given the frame to play, so the second test
 * walks forward through the frames in order.
 */
#include "platform/input/InputScript.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

TEST(InputScript, EveryMalformedLineIsAnErrorNamingItsLine) {
    // Covers frame numbers that aren't plain positive digits or don't fit, missing or surplus
    // words, unknown names, and values out of range, such as pad 4 or an axis at 2.
    const char* bad[] = {
        "5 plug",
        "7 plug pad two",
        "6 press",
        "3 press NoSuchKey",
        "1e3 press Up",
        "12abc press Up",
        "-1 press Up",
        "+4 press Up",
        "0 press Up",
        "99999999999999999999 press Up",
        "5 plug pad 1e10",
        "5 plug pad 4",
        "5 plug pad -1",
        "5 plug pad 1 2",
        "5 plug mouse 1",
        "8 pointer 10",
        "8 pointer 10 x",
        "8 pointer 1 2 3",
        "8 pointer nan 2",
        "9 axis pad_leftx",
        "9 axis pad_leftx 2",
        "9 axis pad_leftx 0.5 junk",
        "9 axis pad_nosuch 0.5",
        "9 axis key_up 0.5",
        "4 jump",
        "4",
        "4 press pad_nosuch",
        "4 press pad7_a",
    };
    for (const char* line : bad) {
        // The bad line comes fourth, after a comment, a blank line and a good line, so comments
        // and blanks have to count in the reported number.
        const InputScript s =
            InputScript::parse(std::string("# header\n\n1 press Up\n") + line + "\n");
        ASSERT_EQ(s.errors.size(), 1u) << line;
        EXPECT_TRUE(s.errors[0].starts_with("line 4: ")) << line << " -> " << s.errors[0];
    }
}

TEST(InputScript, WellFormedLinesPlayInTheirFrames) {
    // Also covers what the parser must tolerate: a trailing comment, key names in either case, a
    // name of two words, tabs and CRLF.
    const InputScript s = InputScript::parse("2 press Up  # jump\n"
                                             "3 release up\n"
                                             "4 press Left Shift\n"
                                             "5 pointer 12.5 -3\n"
                                             "6 plug pad 1\n"
                                             "7 axis pad1_leftx -0.75\n"
                                             "7 press pad1_a\n"
                                             "8 press mouse_left\n"
                                             "\t9 unplug pad 1\t\r\n");
    // The message is evaluated on failure alone, when the list has a first entry.
    ASSERT_TRUE(s.errors.empty()) << s.errors[0];
    Input in;
    s.apply(2, in);
    EXPECT_TRUE(in.pressed(Key::Up));
    in.beginFrame();
    s.apply(3, in);
    EXPECT_TRUE(in.released(Key::Up));
    s.apply(5, in);
    EXPECT_EQ(in.pointerX(), 12.5);
    EXPECT_EQ(in.pointerY(), -3);
    s.apply(6, in);
    EXPECT_TRUE(in.padConnected(1));
    // Frame 7 has two lines, and one call plays both.
    s.apply(7, in);
    EXPECT_TRUE(in.padHeld(1, PadButton::A));
    EXPECT_EQ(in.padAxis(1, PadAxis::LeftX), -0.75);
    s.apply(8, in);
    EXPECT_TRUE(in.mouseHeld());
    s.apply(9, in);
    EXPECT_FALSE(in.padConnected(1));
}

} // namespace
} // namespace md
