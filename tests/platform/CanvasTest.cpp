#include "platform/gfx/Canvas.hpp"

#include "TestSupport.hpp"

#include <gtest/gtest.h>

namespace md::test {

TEST(Canvas, ASpriteNameIsResolvedAgainWhenItsCharactersNowSpellAnother) {
    Fonts fonts;
    Canvas c(sharedSprites(), fonts);
    c.beginFrame();
    std::string name = "spr_pixel"; // short: the characters stay where they are
    const char* where = name.data();
    c.sprite({.sprite = name});
    name = "spr_flash";
    ASSERT_EQ(name.data(), where);
    c.sprite({.sprite = name});
    c.sprite({.sprite = "spr_nothing"});
    ASSERT_EQ(c.commands().size(), 3u);
    EXPECT_EQ(c.commands()[0].sprite, &sharedSprites().get("spr_pixel"));
    EXPECT_EQ(c.commands()[1].sprite, &sharedSprites().get("spr_flash"));
    EXPECT_EQ(c.commands()[1].asset, "spr_flash");
    // A missing sprite draws nothing but keeps the name it was asked by.
    EXPECT_EQ(c.commands()[2].asset, "spr_nothing");
    EXPECT_EQ(c.commands()[2].sprite->width, 1);
}

} // namespace md::test
