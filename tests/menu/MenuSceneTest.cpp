/*
 * Runs the menu room for one frame and inspects the recorded draw commands. The first test checks
 * which scenery sprites appear and at what scale, the second their order. Commands are kept in
 * drawing order, so a higher index means drawn later and therefore on top.
 */
#include "Harness.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

TEST(MenuScene, TheOpeningPictureIsDrawnTenThirdsLarge) {
    test::Harness h({.firstRoom = rm_menu});
    h.frames(1);
    // These are the menu's own copies, and 10/3 is the scale at which each is first drawn.
    for (const char* s : {"spr_bg_final_easy", "spr_bg_middle_easy", "spr_chunk_0_floor_menu",
                          "spr_player_stand", "spr_chunk_0_front_menu"}) {
        const auto draws = h.drawsOf(s);
        ASSERT_FALSE(draws.empty()) << s;
        EXPECT_DOUBLE_EQ(draws.front().xscale, 10.0 / 3) << s;
    }
    // The chunk's own layers stay out of the menu: it paints its own copies.
    for (const char* s : {"spr_chunk_0_floor", "spr_chunk_0_back", "spr_chunk_0_front"})
        EXPECT_TRUE(h.drawsOf(s).empty()) << s;
    EXPECT_FALSE(h.drawsOf("spr_logo").empty());
}

TEST(MenuScene, TheSceneryLiesUnderTheButtonsAndPanelsAndIsDrawnOnce) {
    test::Harness h({.firstRoom = rm_menu});
    h.frames(1);
    EXPECT_EQ(h.drawsOf("spr_chunk_0_front_menu").size(), 1u);
    const auto& cmds = h.canvas().commands();
    // Returns the position of the sprite's first draw, or the list's size when it was not drawn.
    // That is why each result is first asserted to be below the size: a missing sprite would
    // otherwise pass as lying above everything.
    auto firstOf = [&](std::string_view sprite) {
        for (size_t k = 0; k < cmds.size(); ++k)
            if (cmds[k].asset == sprite)
                return k;
        return cmds.size();
    };
    const size_t front = firstOf("spr_chunk_0_front_menu");
    ASSERT_LT(front, cmds.size());
    // The panels are expected among the commands even though none has been opened, so their order
    // can be checked without a click.
    for (const char* over : {"spr_configButton", "spr_configMenu", "spr_statsButton",
                             "spr_statsMenu", "spr_HelpButton", "spr_HelpMenu", "spr_exit"}) {
        const size_t k = firstOf(over);
        ASSERT_LT(k, cmds.size()) << over;
        EXPECT_GT(k, front) << over;
    }
    // Nothing of the scenery comes after the first button.
    for (size_t k = firstOf("spr_configButton"); k < cmds.size(); ++k)
        EXPECT_FALSE(cmds[k].asset.starts_with("spr_chunk_")) << cmds[k].asset;
}

} // namespace
} // namespace md
