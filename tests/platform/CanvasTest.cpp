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

// More names than the canvas keeps at hand, drawn twice over and in changing
// order: each call still lands on its own sprite, whatever it shares a place with.
TEST(Canvas, EverySpriteNameLandsOnItsSpriteAcrossManyNames) {
    Fonts fonts;
    Canvas c(sharedSprites(), fonts);
    std::vector<std::string> names;
    for (const Sprite* s : sharedSprites().all())
        names.push_back(s->name);
    ASSERT_GT(names.size(), 100u);
    names.push_back("spr_not_there");
    for (int round = 0; round < 3; ++round) {
        c.beginFrame();
        for (size_t i = 0; i < names.size(); ++i)
            c.sprite({.sprite = names[(i * (round + 1)) % names.size()]});
        ASSERT_EQ(c.commands().size(), names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& n = names[(i * (round + 1)) % names.size()];
            const DrawCmd& d = c.commands()[i];
            ASSERT_EQ(d.asset, n) << round;
            ASSERT_EQ(d.sprite, &sharedSprites().get(n)) << round;
        }
    }
}

TEST(Canvas, AFontNameIsReadAgainWhenItsCharactersNowSpellAnother) {
    Fonts fonts;
    fonts.define("fnt_a", "regular", 6);
    fonts.define("fnt_b", "regular", 8);
    Canvas c(sharedSprites(), fonts);
    c.beginFrame();
    std::string font = "fnt_a";
    const char* where = font.data();
    c.text("x", {.font = font});
    font = "fnt_b";
    ASSERT_EQ(font.data(), where);
    c.text("x", {.font = font});
    c.text("x", {.font = "fnt_unknown"});
    ASSERT_EQ(c.commands().size(), 3u);
    EXPECT_EQ(c.commands()[0].asset, "fnt_a");
    EXPECT_EQ(c.commands()[1].asset, "fnt_b");
    EXPECT_EQ(c.commands()[2].asset, "fnt_unknown");
    // The names outlive the strings they were asked by.
    font = "something else entirely, long enough to move";
    EXPECT_EQ(c.commands()[1].asset, "fnt_b");
}

// A frame's texts are kept by the canvas: each call's text must read as drawn
// however many come after it, short, repeated or longer than the canvas keeps
// at once, in this frame and the next.
TEST(Canvas, EveryTextReadsAsDrawnWhateverComesAfterIt) {
    Fonts fonts;
    Canvas c(sharedSprites(), fonts);
    for (int round = 0; round < 2; ++round) {
        c.beginFrame();
        std::vector<std::string> drawn;
        for (int i = 0; i < 3000; ++i) {
            std::string s = std::to_string(i * (round + 1)) + std::string(size_t(i % 40), 'x');
            if (i == 1000)
                s = std::string(20000, 'L');
            if (i % 7 == 0 && !drawn.empty())
                s = drawn.back(); // an outline: the same text again
            if (i == 2000)
                s.clear();
            c.text(s, {.font = "fnt_a"});
            drawn.push_back(s);
        }
        ASSERT_EQ(c.commands().size(), drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i)
            ASSERT_EQ(c.commands()[i].text, drawn[i]) << round << " " << i;
    }
}

} // namespace md::test
