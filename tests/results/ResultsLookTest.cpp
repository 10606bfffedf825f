// The results painted by the real renderer: a value that beat its record stands
// on its badge with its descenders and its shadow clear of the badge's stripe.

#include "ResultsFixture.hpp"
#include "WindowPicture.hpp"

#include <gtest/gtest.h>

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

} // namespace md::test
