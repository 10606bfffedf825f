/*
 * Opens the menu's statistics and help panels by clicking their buttons and checks what the last
 * frame drew. The statistics tests may first write a stats.ini and restart the room, so that a new
 * menu reads it. Texts are picked out of the canvas's command list by font and by the two sprites
 * that bracket a panel, so the tests depend on draw order as well as on positions. Many expected
 * words come from the global G, which the language test reloads for each language.
 */
#include "Harness.hpp"
#include "MenuTestSupport.hpp"
#include "menu/MenuLayout.hpp"
#include "menu/RoomMenu.hpp"
#include "shell/TextTables.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace md {
namespace {

using test::Harness;

// Texts in a font drawn between two sprites of the last frame: one panel's own.
std::vector<DrawCmd> textsOf(Harness& h, std::string_view font, std::string_view from,
                             std::string_view to) {
    std::vector<DrawCmd> out;
    bool inside = false;
    for (const DrawCmd& c : h.canvas().commands()) {
        // Any sprite other than these two leaves the state alone, so a panel may draw pictures
        // between its texts. If `from` was not drawn, the result is empty.
        if (c.kind == DrawCmd::Kind::Sprite && (c.asset == from || c.asset == to))
            inside = c.asset == from;
        else if (inside && c.kind == DrawCmd::Kind::Text && c.asset == font)
            out.push_back(c);
    }
    return out;
}

std::vector<DrawCmd> statsTexts(Harness& h, std::string_view font) {
    return textsOf(h, font, "spr_statsMenu", "spr_boxStats1");
}

std::vector<std::string> rowsOf(Harness& h) {
    std::vector<std::string> rows;
    for (const DrawCmd& c : statsTexts(h, "fnt_ArialBlack_12"))
        rows.emplace_back(c.text);
    return rows;
}

// A menu that has read this stats.ini, with its statistics panel open.
void openStatsWith(Harness& h, const std::string& statsIni) {
    if (!statsIni.empty())
        h.dir().write("stats.ini", statsIni);
    // The harness has already made a menu by now, so the room is restarted after the write to get
    // one that reads the file. The button's box is taken from that new menu.
    h.world().restartRoom();
    h.frames(1);
    const Box b = statsButtonBox(*h.find<RoomMenu>());
    test::clickAt(h, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    // The panel fades in over several frames; nine after the click are enough for the rows to
    // reach the alpha of exactly 1 that the first test expects.
    h.frames(9);
}

TEST(StatsPanel, WithoutAFileEveryRowIsZero) {
    Harness h({.firstRoom = rm_menu});
    openStatsWith(h, "");
    const std::vector<std::string> zeros{"Distance: 0px", "THC: 0", "Time: 00:00:00"};
    std::vector<std::string> both = zeros;
    both.insert(both.end(), zeros.begin(), zeros.end());
    EXPECT_EQ(rowsOf(h), both);
    for (const DrawCmd& c : statsTexts(h, "fnt_ArialBlack_12")) {
        EXPECT_EQ(c.alpha, 1);
        EXPECT_EQ(c.valign, VAlign::Bottom) << "rows stand on their y";
        EXPECT_EQ(c.x, 320);
    }
    const auto rows = statsTexts(h, "fnt_ArialBlack_12");
    // Records stand 20 apart from 120, and the totals repeat them 110 lower: 120 + 110 = 230.
    const double ys[] = {120, 140, 160, 230, 250, 270};
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].y, ys[i]) << i;
}

TEST(StatsPanel, RecordsAndTotalsShowAsTheGameWritesNumbers) {
    // Whole numbers show no decimals and others show two, so 12.5 becomes 12.50. Times are
    // minutes, seconds and hundredths: 75.5 s is 1 min, 15 s and 50 hundredths, 01:15:50. There is
    // no hours field, so 6000 s gives 100:00:00 and the first field grows to three digits.
    const struct {
        const char* ini;
        std::vector<std::string> rows;
    } cases[] = {
        {"[Records]\ndistance = 1500\nTHC = 12.5\ntime = 75.5\n"
         "[Total]\ndistance = 1500.25\nTHC = 40\ntime = 3600\n",
         {"Distance: 1500px", "THC: 12.50", "Time: 01:15:50", "Distance: 1500.25px", "THC: 40",
          "Time: 60:00:00"}},
        {"[Records]\ntime = 61.23\n[Total]\ntime = 6000\n",
         {"Distance: 0px", "THC: 0", "Time: 01:01:23", "Distance: 0px", "THC: 0",
          "Time: 100:00:00"}},
    };
    for (const auto& c : cases) {
        Harness h({.firstRoom = rm_menu});
        openStatsWith(h, c.ini);
        EXPECT_EQ(rowsOf(h), c.rows) << c.ini;
        h.frames(3);
        EXPECT_EQ(rowsOf(h), c.rows) << "carried once, then left alone";
    }
}

TEST(StatsPanel, TitleShadowsStopAtTheLastStepBelowTheCap) {
    Harness h({.firstRoom = rm_menu});
    h.frames(1);
    const RoomMenu& m = *h.find<RoomMenu>();
    const Box b = statsButtonBox(m);
    // One sample for the click's frame, nine while the panel stays open, one for the closing click
    // and one three frames later: twelve, matching `expected`.
    std::vector<double> shadow;
    test::clickAt(h, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    shadow.push_back(m.stats.shdTitAlphaStats);
    for (int i = 0; i < 9; ++i) {
        h.frames(1);
        shadow.push_back(m.stats.shdTitAlphaStats);
    }
    test::clickAt(h, 620, 180);
    shadow.push_back(m.stats.shdTitAlphaStats);
    h.frames(3);
    shadow.push_back(m.stats.shdTitAlphaStats);
    // In ninths: the shadow climbs one step a frame and stays at 6/9 from the sixth sample on. It
    // still reads 6/9 on the closing click's frame, and three frames later it has come down by a
    // single step.
    const double expected[] = {1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 5};
    ASSERT_EQ(shadow.size(), std::size(expected));
    for (size_t i = 0; i < shadow.size(); ++i)
        EXPECT_NEAR(shadow[i], expected[i] / 9, 1e-9) << i;

    // The panel is still drawn while it fades out, so its titles can be read here. They come as
    // shadow, title, shadow, title: the grey shadow goes first so that the black title covers it.
    const auto titles = statsTexts(h, "fnt_ArialBlack_subTit");
    ASSERT_EQ(titles.size(), 4u) << "a shadow and a title each for records and totals";
    EXPECT_EQ(titles[0].text, "RECORDS");
    EXPECT_EQ(titles[0].x, 321);
    EXPECT_EQ(titles[0].y, 101);
    EXPECT_EQ(titles[0].colors[0], (Rgb{128, 128, 128}));
    EXPECT_EQ(titles[1].y, 100);
    EXPECT_EQ(titles[1].colors[0], kBlack);
    EXPECT_EQ(titles[3].y, 210);
}

TEST(HelpPanel, FourPicturesStandOnTheirTips) {
    Harness h({.firstRoom = rm_menu});
    h.frames(1);
    const Box b = helpButtonBox(*h.find<RoomMenu>());
    test::clickAt(h, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    h.frames(9);
    const struct {
        const char* picture;
        double frame, x, y;
        std::string tip;
    } blocks[] = {
        {"spr_help_jump", 6, 250, 126, G.text_JumpTuto},
        {"spr_player_slide", 9, 390, 126, G.text_SlideTuto},
        {"spr_help_fastFall", 5, 250, 240, G.text_FastFallTuto},
        {"spr_help_slowFall", 0, 390, 240, G.text_SlowFallTuto},
    };
    const auto tips = textsOf(h, "fnt_helpText", "spr_HelpMenu", "spr_exit");
    ASSERT_EQ(tips.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        const auto& want = blocks[k];
        const auto draws = h.drawsOf(want.picture);
        ASSERT_EQ(draws.size(), 1u) << want.picture;
        EXPECT_EQ(draws[0].frame, want.frame) << want.picture;
        EXPECT_NEAR(draws[0].x, want.x, 1e-9) << want.picture;
        EXPECT_NEAR(draws[0].y, want.y, 1e-9) << want.picture;
        EXPECT_NEAR(draws[0].xscale, 10.0 / 3, 1e-9) << want.picture;
        EXPECT_EQ(draws[0].alpha, 1) << want.picture;
        EXPECT_EQ(tips[k].text, want.tip);
        EXPECT_NEAR(tips[k].x, want.x, 1e-9);
        // A tip hangs from one pixel below its picture's y: 126 gives 127. The columns are 140
        // apart and the wrap is 120, which leaves 20 between the texts.
        EXPECT_NEAR(tips[k].y, want.y + 1, 1e-9);
        EXPECT_EQ(tips[k].valign, VAlign::Top);
        EXPECT_EQ(tips[k].wrap, 120);
        EXPECT_EQ(tips[k].lineSep, 10);
    }
    EXPECT_FALSE(G.text_JumpTuto.empty());
}

// The panels speak the chosen language: their words are the table's, and no
// two languages show the same panel.
TEST(PanelLanguages, TheStatisticsAndHelpPanelsShowTheChosenLanguagesWords) {
    std::vector<std::vector<std::string>> shown;
    for (const char* lang : {"en", "es", "ca"}) {
        SCOPED_TRACE(lang);
        std::vector<std::string> words;
        {
            // This harness ends with the block, before the help panel gets its own. The language
            // and its table are set again there, after that harness is built.
            Harness h({.firstRoom = rm_menu});
            G.lang = lang;
            loadTextTable(lang); // as its flag does
            openStatsWith(h, "");
            const std::vector<std::string> rows = rowsOf(h);
            ASSERT_EQ(rows.size(), 6u);
            EXPECT_EQ(rows[0], G.text_Distance + "0px");
            EXPECT_EQ(rows[1], G.text_THC + "0");
            EXPECT_EQ(rows[2], G.text_Time + "00:00:00");
            std::vector<std::string> titles;
            for (const DrawCmd& c : statsTexts(h, "fnt_ArialBlack_subTit"))
                titles.emplace_back(c.text);
            EXPECT_EQ(titles, (std::vector<std::string>{G.text_RECORDS, G.text_RECORDS,
                                                        G.text_TOTAL, G.text_TOTAL}));
            words.insert(words.end(), rows.begin(), rows.end());
            words.insert(words.end(), titles.begin(), titles.end());
        }
        Harness h({.firstRoom = rm_menu});
        G.lang = lang;
        loadTextTable(lang);
        h.frames(1);
        const Box b = helpButtonBox(*h.find<RoomMenu>());
        test::clickAt(h, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
        h.frames(9);
        std::vector<std::string> tips;
        for (const DrawCmd& c : textsOf(h, "fnt_helpText", "spr_HelpMenu", "spr_exit"))
            tips.emplace_back(c.text);
        EXPECT_EQ(tips, (std::vector<std::string>{G.text_JumpTuto, G.text_SlideTuto,
                                                  G.text_FastFallTuto, G.text_SlowFallTuto}));
        words.insert(words.end(), tips.begin(), tips.end());
        for (const std::string& w : words)
            EXPECT_FALSE(w.empty());
        // Whole lists of 14 words are compared (six rows, four titles, four tips), so one
        // differing word is enough to tell two languages apart.
        for (const std::vector<std::string>& other : shown)
            EXPECT_NE(words, other);
        shown.push_back(words);
    }
}

} // namespace
} // namespace md
