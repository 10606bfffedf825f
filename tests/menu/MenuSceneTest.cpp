#include "Harness.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

TEST(MenuScene, TheOpeningPictureIsDrawnTenThirdsLarge) {
    test::Harness h({.firstRoom = rm_menu});
    h.frames(1);
    for (const char* s : {"spr_bg_final_easy", "spr_bg_middle_easy", "spr_chunk_0_floor_menu",
                          "spr_player_stand", "spr_chunk_0_front", "spr_chunk_0_front_menu"}) {
        const auto draws = h.drawsOf(s);
        ASSERT_FALSE(draws.empty()) << s;
        EXPECT_DOUBLE_EQ(draws.front().xscale, 10.0 / 3) << s;
    }
    // The chunk's own floor and back stay out of the menu: it paints its own copies.
    EXPECT_TRUE(h.drawsOf("spr_chunk_0_floor").empty());
    EXPECT_TRUE(h.drawsOf("spr_chunk_0_back").empty());
    EXPECT_FALSE(h.drawsOf("spr_logo").empty());
}

} // namespace
} // namespace md
