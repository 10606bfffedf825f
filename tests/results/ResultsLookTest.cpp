// The results painted by the real renderer: a value that beat its record stands
// on its badge with its descenders and its shadow clear of the badge's stripe.

#include "ResultsFixture.hpp"
#include "WindowPicture.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <numeric>

namespace md::test {

TEST_F(ResultsRun, ValuesAndShadowsStayClearOfTheirBadgesStripes) {
    SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    h.frames(20);
    G.runTHC = 3;
    seedStats({0, 0, 0}, {}); // every value beats its record
    quit();
    h.frames(90); // texts and shadows faded in
    const char* badges[] = {"spr_recordDis", "spr_recordTC", "spr_recordTim"};
    const std::string labels[] = {G.text_Distance, G.text_THC, G.text_Time};
    struct Size {
        int w, h, k; // window, window pixels per grid pixel
    };
    const Size sizes[] = {
        {1280, 800, 6}, {1366, 768, 7}, {1920, 1080, 10}, {2560, 1440, 13}, {3840, 2160, 20}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        h.window().setSize(s.w, s.h);
        h.frames(1);
        const Viewport vp = h.world().viewport();
        ASSERT_EQ(vp.gridScale, s.k);
        WindowPicture pic(s.w, s.h, h.canvas().fonts());
        for (size_t k = 0; k < std::size(badges); ++k) {
            SCOPED_TRACE(badges[k]);
            const std::vector<DrawCmd> badge = h.drawsOf(badges[k]);
            ASSERT_EQ(badge.size(), 1u);
            const std::vector<DrawCmd> texts = textDraws(labels[k]); // shadow, then text
            ASSERT_EQ(texts.size(), 2u);
            const std::vector<InkBox> ink =
                textInk(pic, h.canvas(), texts, h.world().portWidth(), h.world().portHeight());
            // The stripe is the badge's last row but one.
            const Sprite& art = *badge[0].sprite;
            const double stripe = badge[0].y - art.originY + art.height - 2;
            const double stripeTop = vp.toWindowY(badge[0].view, stripe);
            for (const InkBox& b : ink) {
                ASSERT_FALSE(b.empty());
                EXPECT_LT(b.y1 + 1, stripeTop) << "a window pixel clear at least";
            }
        }
    }
}

// The values and their shadows painted alone: every edge of their ink lies on
// one grid of text pixels from the picture's corner, the shadow's included (a
// shadow a fraction of a text pixel aside would put edges between them).
TEST_F(ResultsRun, ValuesAndShadowsKeepToOneGridOfTextPixels) {
    SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    h.frames(20);
    quit();
    h.frames(90);
    for (auto [w, ht] : {std::pair{1280, 800}, {1366, 768}, {1920, 1080}, {3840, 2160}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << ht);
        h.window().setSize(w, ht);
        h.frames(1);
        const Viewport vp = h.world().viewport();
        std::vector<DrawCmd> texts;
        for (const DrawCmd& c : h.canvas().commands())
            if (c.kind == DrawCmd::Kind::Text && c.space == Space::World)
                texts.push_back(c);
        ASSERT_EQ(texts.size(), 6u) << "three values and their shadows";
        WindowPicture pic(w, ht, h.canvas().fonts());
        textInk(pic, h.canvas(), texts, h.world().portWidth(), h.world().portHeight());
        const int x0 = int(vp.offsetX), y0 = int(vp.offsetY);
        int grid = 0, edges = 0;
        for (int y = y0 + 1; y < y0 + int(vp.height); ++y)
            for (int x = x0 + 1; x < x0 + int(vp.width); ++x) {
                if (pic.at(x, y) != pic.at(x - 1, y))
                    grid = std::gcd(grid, x - x0), ++edges;
                if (pic.at(x, y) != pic.at(x, y - 1))
                    grid = std::gcd(grid, y - y0), ++edges;
            }
        EXPECT_GT(edges, 1000);
        EXPECT_GE(grid, 3) << "the texts' edges share no grid of text pixels";
    }
}

} // namespace md::test
