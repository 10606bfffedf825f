// The sprite manifest against what the game draws: every name the code and the
// design use, enough frames for the frame numbers they draw, and the origins and
// masks the collision and layout rules are built on.

#include "Harness.hpp"
#include "platform/gfx/SpriteBank.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace md {
namespace {

namespace fs = std::filesystem;

// Our own manifest alone, so a load problem is ours and not another folder's.
const SpriteBank& artBank() {
    static SpriteBank* bank = [] {
        auto* b = new SpriteBank;
        b->loadManifest(assetDir() + "/sprites.json");
        return b;
    }();
    return *bank;
}

const Sprite& sprite(const char* name) {
    const Sprite* s = artBank().find(name);
    if (!s)
        ADD_FAILURE() << "no sprite " << name;
    static Sprite none;
    return s ? *s : none;
}

TEST(Sprites, ManifestLoadsWithoutErrors) {
    for (const auto& e : artBank().errors())
        ADD_FAILURE() << e;
}

// Name and the fewest frames it may have: one more than the highest frame drawn, or
// what its animation needs.
struct Need {
    const char* name;
    int frames;
};

const Need kNeeds[] = {
    // runner: two run and two slide images; the help panel draws slide A's frame 9
    {"spr_player_run", 2},
    {"spr_player_run2", 2},
    {"spr_player_slide", 10},
    {"spr_player_slide2", 2},
    {"spr_player_jump", 2},
    // the first glide phase shows only while frame + 0.65 < round(count - 1.65)
    {"spr_player_slowFall", 3},
    {"spr_player_slowFallAft", 2},
    {"spr_player_bomb", 2},
    {"spr_player_stand", 1},
    {"spr_player_smoke", 7},
    // run world
    {"spr_enemy1", 2},
    {"spr_enemy2", 2},
    {"spr_enemy3", 2},
    {"spr_marihuana1", 2},
    {"spr_disRecord", 1},
    {"spr_pause", 1},
    {"spr_THC_bar", 3},
    {"spr_pixel", 5},
    {"spr_flash", 1},
    // backdrops: tiles take random frames, so each layer has variants
    {"spr_bg_final", 2},
    {"spr_bg_final_stars", 2},
    {"spr_bg_middle", 2},
    {"spr_bg_front", 2},
    {"spr_bg_final_easy", 1},
    {"spr_bg_final_easy_stars", 1},
    {"spr_bg_middle_easy", 1},
    {"spr_bg_front_easy", 1},
    // results
    {"spr_bg_death", 2},
    {"spr_weed_gameOver", 1},
    {"spr_recordDis", 1},
    {"spr_recordTC", 1},
    {"spr_recordTim", 1},
    // menu: hover frames, the help button's slide needs two or more
    {"spr_logo", 1},
    {"spr_buttonPlay", 1},
    {"spr_configButton", 1},
    {"spr_statsButton", 2},
    {"spr_HelpButton", 2},
    {"spr_exit", 2},
    {"spr_configMenu", 1},
    {"spr_statsMenu", 1},
    {"spr_HelpMenu", 1},
    {"spr_boxStats1", 1},
    {"spr_boxStats2", 1},
    {"spr_langFlags", 3},
    {"spr_logoMusic", 2},
    {"spr_mouse", 1},
    {"spr_help_jump", 7},
    {"spr_help_fastFall", 6},
    {"spr_help_slowFall", 1},
};

TEST(Sprites, EveryNamedSpriteHasTheFramesItIsDrawnWith) {
    for (const Need& n : kNeeds) {
        const Sprite* s = artBank().find(n.name);
        ASSERT_NE(s, nullptr) << n.name;
        EXPECT_GE(s->frames, n.frames) << n.name;
        EXPECT_FALSE(s->file.empty()) << n.name << " has no image";
    }
}

// Every "spr_..." literal in the game's code must be in some manifest (ours, the
// terrain's or the particles'). Names built from a prefix end in '_' and are skipped.
TEST(Sprites, EveryNameInTheCodeExists) {
    const std::regex literal("\"(spr_[A-Za-z0-9_]*[A-Za-z0-9])\"");
    std::set<std::string> missing;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(MOONDASH_SOURCE_DIR) / "src")) {
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".hpp")
            continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it)
            if (!test::sharedSprites().find((*it)[1].str()))
                missing.insert((*it)[1].str() + " (" + e.path().filename().string() + ")");
    }
    for (const auto& m : missing)
        ADD_FAILURE() << "the code draws " << m << ", no manifest has it";
}

TEST(Sprites, RunnerMasksKeepTheSizesTheTerrainWasBuiltFor) {
    const Sprite& stand = sprite("spr_player_mask");
    EXPECT_EQ(stand.width, 10);
    EXPECT_EQ(stand.height, 20);
    EXPECT_EQ(stand.originX, 5);
    EXPECT_EQ(stand.originY, 20);
    const Sprite& slide = sprite("spr_player_slide_mask");
    EXPECT_EQ(slide.width, 16);
    EXPECT_EQ(slide.height, 10);
    EXPECT_EQ(slide.originX, 8);
    EXPECT_EQ(slide.originY, 10);
    // Solid boxes: every pixel of the shape collides.
    for (const Sprite* s : {&stand, &slide})
        EXPECT_EQ(s->mask.count(), size_t(s->mask.width) * size_t(s->mask.height));
}

// One pixel of a frame's picture, in picture pixels (a picture may be finer than its
// frame or reach past it). RGBA32 is byte order R, G, B, A whatever the endianness.
const uint8_t* pictureAt(const Sprite& s, int frame, int x, int y) {
    return reinterpret_cast<const uint8_t*>(
        &s.pixels[size_t(y) * s.stripWidth() + frame * s.pictureWidth() + x]);
}

// The box of frame pixels that some of frames [first, last] paint, inclusive, with
// what pick() accepts: a picture's margin lies outside [0, width) x [0, height).
struct Painted {
    int left, top, right, bottom;
};

template <class Pick> Painted paintedBox(const Sprite& s, int first, int last, Pick pick) {
    Painted p{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int f = first; f <= last; ++f)
        for (int y = 0; y < s.pictureHeight(); ++y)
            for (int x = 0; x < s.pictureWidth(); ++x)
                if (const uint8_t* px = pictureAt(s, f, x, y); px[3] && pick(px)) {
                    const int fx = int(std::floor(x / s.density)) - s.margin;
                    const int fy = int(std::floor(y / s.density)) - s.margin;
                    p = {std::min(p.left, fx), std::min(p.top, fy), std::max(p.right, fx),
                         std::max(p.bottom, fy)};
                }
    return p;
}

Painted paintedBox(const Sprite& s) {
    return paintedBox(s, 0, s.frames - 1, [](const uint8_t*) { return true; });
}

// Rows [top, bottom] holding any opaque pixel of one frame, in frame pixels.
std::pair<int, int> opaqueRows(const Sprite& s, int frame) {
    const Painted p = paintedBox(s, frame, frame, [](const uint8_t*) { return true; });
    return {p.top, p.bottom};
}

// Drawn at the runner's (x, y), a grounded pose must put its feet on y and its body
// inside the standing mask's height, so it neither floats nor sinks.
TEST(Sprites, GroundedRunnerPosesStandOnTheFeetLine) {
    const Sprite& mask = sprite("spr_player_mask");
    for (const char* name :
         {"spr_player_run", "spr_player_run2", "spr_player_stand", "spr_player_smoke"}) {
        const Sprite& s = sprite(name);
        EXPECT_EQ(s.originX, s.width / 2) << name;
        for (int f = 0; f < s.frames; ++f) {
            const auto [top, bottom] = opaqueRows(s, f);
            EXPECT_EQ(bottom, s.originY - 1) << name << " frame " << f;
            EXPECT_GE(top, s.originY - mask.height - 2) << name << " frame " << f;
        }
    }
}

// WCAG contrast of two RGBA pixels' colours.
double contrast(const uint8_t* a, const uint8_t* b) {
    auto luminance = [](const uint8_t* px) {
        double l = 0;
        const double weight[3] = {0.2126, 0.7152, 0.0722};
        for (int i = 0; i < 3; ++i) {
            const double v = px[i] / 255.0;
            l += weight[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return l;
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A grounded pose's bottom row lies on the grass line, as light as the runner's
// moonlit rim. Where the feet meet it (below the bottom row, beside it on that
// row, and below the row above it over a gap), the edge pixel or the first pixel
// of another colour inward of it must stand 3:1 off the grass, as the contrast
// measure of the screenshots counts an outline of two tones.
TEST(Sprites, GroundedRunnerPosesKeepAnEdgeOnTheGrassLine) {
    const uint8_t grass[4] = {0x9b, 0xe0, 0x8a, 255}; // leaf_light, the line's top
    for (const char* name : {"spr_player_run", "spr_player_run2", "spr_player_slide",
                             "spr_player_slide2", "spr_player_stand"}) {
        const Sprite& s = sprite(name);
        ASSERT_FALSE(s.pixels.empty()) << name;
        const int w = s.pictureWidth(), b = s.pictureHeight() - 1;
        for (int f = 0; f < s.frames; ++f) {
            auto solid = [&](int x, int y) {
                return x >= 0 && x < w && y >= 0 && y <= b && pictureAt(s, f, x, y)[3] != 0;
            };
            for (int y = b - 1; y <= b; ++y)
                for (int x = 0; x < w; ++x) {
                    if (!solid(x, y))
                        continue;
                    std::vector<std::pair<int, int>> towardsGrass;
                    if (y == b || !solid(x, b))
                        towardsGrass.push_back({0, 1});
                    for (const int dx : {-1, 1})
                        if (y == b && !solid(x + dx, y))
                            towardsGrass.push_back({dx, 0});
                    for (const auto& [dx, dy] : towardsGrass) {
                        const uint8_t* edge = pictureAt(s, f, x, y);
                        double best = contrast(edge, grass);
                        for (int ix = x - dx, iy = y - dy; solid(ix, iy); ix -= dx, iy -= dy)
                            if (const uint8_t* in = pictureAt(s, f, ix, iy);
                                !std::equal(in, in + 3, edge)) {
                                best = std::max(best, contrast(in, grass));
                                break;
                            }
                        EXPECT_GE(best, 3.0) << name << " frame " << f << " pixel (" << x << ", "
                                             << y << ") towards (" << dx << ", " << dy << ")";
                    }
                }
        }
    }
}

// Once down, a slide must stay under the slide mask's top, or the picture would
// cut into the ceilings the mask slides beneath.
TEST(Sprites, SlidesStayUnderTheSlideMask) {
    const Sprite& mask = sprite("spr_player_slide_mask");
    for (const char* name : {"spr_player_slide", "spr_player_slide2"}) {
        const Sprite& s = sprite(name);
        for (int f = 3; f < s.frames; ++f) {
            const auto [top, bottom] = opaqueRows(s, f);
            EXPECT_GE(top, s.originY - mask.height) << name << " frame " << f;
            EXPECT_EQ(bottom, s.originY - 1) << name << " frame " << f;
        }
    }
}

// Enemies stand on their pattern y: origin at the bottom centre, and the lowest row
// of the collision shape is the row right above the origin.
TEST(Sprites, EnemiesStandOnTheirOrigin) {
    for (const char* name : {"spr_enemy1", "spr_enemy2", "spr_enemy3"}) {
        const Sprite& s = sprite(name);
        EXPECT_EQ(s.originX, s.width / 2) << name;
        EXPECT_EQ(s.originY, s.height) << name;
        ASSERT_FALSE(s.mask.empty()) << name;
        EXPECT_EQ(s.mask.bottom, s.height - 1) << name;
        EXPECT_GE(s.width, 8) << name;
        EXPECT_LE(s.width, 16) << name;
    }
}

// A face is drawn over its body at the same place and frame: both pictures must
// cover the same ground, or the eyes and the rim would slip off the body.
TEST(Sprites, WalkerFacesLieOnTheirBodies) {
    for (const char* name : {"spr_enemy1", "spr_enemy2", "spr_enemy3"}) {
        const Sprite& body = sprite(name);
        const Sprite& face = sprite((std::string(name) + "_face").c_str());
        EXPECT_EQ(face.width, body.width) << name;
        EXPECT_EQ(face.height, body.height) << name;
        EXPECT_EQ(face.originX, body.originX) << name;
        EXPECT_EQ(face.originY, body.originY) << name;
        EXPECT_EQ(face.margin, body.margin) << name;
        EXPECT_EQ(face.density, body.density) << name;
        EXPECT_EQ(face.frames, body.frames) << name;
    }
}

TEST(Sprites, PickupAndMarkerOrigins) {
    const Sprite& weed = sprite("spr_marihuana1");
    EXPECT_EQ(weed.originX, weed.width / 2);
    EXPECT_EQ(weed.originY, weed.height / 2);
    EXPECT_FALSE(weed.mask.empty());
    // The marker settles until one pixel lower would touch ground: its shape's
    // bottom must be its origin row.
    const Sprite& rec = sprite("spr_disRecord");
    EXPECT_EQ(rec.originX, rec.width / 2);
    EXPECT_EQ(rec.originY, rec.height);
    EXPECT_EQ(rec.mask.bottom, rec.height - 1);
}

int paintedWidth(const Sprite& s) {
    const Painted p = paintedBox(s);
    return p.right - p.left + 1;
}

// Rows of pickups stand 9 to 11 px apart: the leaf in its ink outline must leave a gap
// to the next one, and its light rim may meet the next rim but never cover that leaf.
// Its touch shape stays the one the game was played with, wider than the picture.
TEST(Sprites, PickupsInARowTenApartStandApart) {
    const Sprite& weed = sprite("spr_marihuana1");
    const Painted inked = paintedBox(weed, 0, weed.frames - 1, [](const uint8_t* px) {
        return px[0] == 0x0d && px[1] == 0x0b && px[2] == 0x1a; // ink
    });
    EXPECT_LE(inked.right - inked.left + 1, 7);
    EXPECT_LE(paintedWidth(weed), 9);
    EXPECT_EQ(weed.mask.width, 11);
    EXPECT_EQ(weed.mask.right - weed.mask.left + 1, 11);
}

// Backdrops are drawn from the view's top-left: two tiles must cover the 192 x 108
// view, the stars share the sky's tiles, and the menu's copies fill 640 x 360 at 10/3.
TEST(Sprites, BackdropsCoverTheView) {
    for (const char* name : {"spr_bg_final", "spr_bg_final_stars", "spr_bg_middle", "spr_bg_front",
                             "spr_bg_final_easy", "spr_bg_final_easy_stars", "spr_bg_middle_easy",
                             "spr_bg_front_easy", "spr_bg_death"}) {
        const Sprite& s = sprite(name);
        EXPECT_GE(s.width, 192) << name;
        EXPECT_GE(s.height, 108) << name;
        EXPECT_EQ(s.originX, 0) << name;
        EXPECT_EQ(s.originY, 0) << name;
    }
    EXPECT_EQ(sprite("spr_bg_final_stars").width, sprite("spr_bg_final").width);
    EXPECT_EQ(sprite("spr_bg_final_stars").frames, sprite("spr_bg_final").frames);
}

// The flash is drawn at the world origin while the view pans from 0 to 61.
TEST(Sprites, FlashCoversThePan) {
    const Sprite& s = sprite("spr_flash");
    EXPECT_EQ(s.originX, 0);
    EXPECT_EQ(s.originY, 0);
    EXPECT_GE(s.width, 61 + 192);
    EXPECT_GE(s.height, 108);
}

// The bar is drawn from its top-right corner at the view's right edge; the meter's
// 52-pixel strip must fit inside it.
TEST(Sprites, THCBarHangsFromItsTopRight) {
    const Sprite& s = sprite("spr_THC_bar");
    EXPECT_EQ(s.originX, s.width);
    EXPECT_EQ(s.originY, 0);
    EXPECT_GE(s.width, 52);
    EXPECT_GE(s.height, 2);
}

// The corner buttons are hit over 20 x 20 frames from the corner or the centre
// they hang from, whatever the resolution of their pictures (drawn at 1.5 of
// the layout, at 1.5 times the frame's, a picture pixel is a pixel of the texts).
TEST(Sprites, CornerButtonsAreHitOverTheirFramesNotTheirPictures) {
    struct Frame {
        const char* name;
        int originX, originY;
    };
    for (const Frame& f : {Frame{"spr_configButton", 10, 10}, Frame{"spr_statsButton", 0, 20},
                           Frame{"spr_HelpButton", 0, 0}, Frame{"spr_exit", 20, 20}}) {
        const Sprite& s = sprite(f.name);
        EXPECT_EQ(s.width, 20) << f.name;
        EXPECT_EQ(s.height, 20) << f.name;
        EXPECT_EQ(s.originX, f.originX) << f.name;
        EXPECT_EQ(s.originY, f.originY) << f.name;
        EXPECT_EQ(s.density, 1.5) << f.name;
    }
}

// A corner button inside its own panel's rectangle could never open the panel.
// Checked over the button scales the menu can choose: 2.5 at the smallest displays,
// 1.5 at 15 and 20 inches and up, 1.17 just under 20.
TEST(Sprites, CornerButtonsLieOutsideTheirPanels) {
    const double W = 640, H = 360, cx = W / 2, cy = H / 2 - 6;
    struct Box {
        double l, t, r, b;
        bool meets(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
    };
    auto panel = [&](const char* name) {
        const Sprite& p = sprite(name);
        return Box{cx - 1.5 * p.width, cy - 1.5 * p.height, cx + 1.5 * p.width,
                   cy + 1.5 * p.height};
    };
    for (double s : {1.17, 1.5, 1.83, 2.5}) {
        const double m = 10 - (s - 1) / 0.9;
        const Sprite& cfg = sprite("spr_configButton");
        const double bx = W - cfg.width * s / 2 - m, by = cfg.height * s / 2 + m;
        EXPECT_FALSE(panel("spr_configMenu")
                         .meets({bx - cfg.width * s / 2, by - cfg.height * s / 2,
                                 bx + cfg.width * s / 2, by + cfg.height * s / 2}))
            << "settings at scale " << s;
        const Sprite& st = sprite("spr_statsButton");
        EXPECT_FALSE(
            panel("spr_statsMenu").meets({m, H - m - st.height * s, m + st.width * s, H - m}))
            << "statistics at scale " << s;
        const Sprite& hp = sprite("spr_HelpButton");
        EXPECT_FALSE(panel("spr_HelpMenu").meets({m, m, m + hp.width * s, m + hp.height * s}))
            << "help at scale " << s;
    }
}

// The logo is drawn under the panels: at its largest pulse (scale 4 + 1/7) and tilt
// (0.4 degrees either way) every painted pixel stays inside each panel's rectangle, so
// no letter peeks out around an open panel.
TEST(Sprites, TheLogoHidesBehindEveryPanel) {
    const Sprite& logo = sprite("spr_logo");
    const Painted p = paintedBox(logo);
    const double pi = std::acos(-1.0);
    for (const char* name : {"spr_configMenu", "spr_statsMenu", "spr_HelpMenu"}) {
        const Sprite& panel = sprite(name);
        const double l = 320 - 1.5 * panel.width, r = 320 + 1.5 * panel.width;
        const double t = 174 - 1.5 * panel.height, b = 174 + 1.5 * panel.height;
        for (double tilt : {-0.4, 0.4})
            for (int corner = 0; corner < 4; ++corner) {
                const double sc = 4 + 1.0 / 7;
                const double dx = ((corner % 2 ? p.right + 1 : p.left) - logo.originX) * sc;
                const double dy = ((corner / 2 ? p.bottom + 1 : p.top) - logo.originY) * sc;
                const double a = tilt * pi / 180;
                const double x = 320 + dx * std::cos(a) + dy * std::sin(a);
                const double y = 15 - dx * std::sin(a) + dy * std::cos(a);
                EXPECT_TRUE(x > l && x < r && y > t && y < b)
                    << name << ": logo corner " << corner << " at (" << x << ", " << y << ")";
            }
    }
}

// The help panel's four pictures, placed as the menu places them (drawn at 10/3 from
// the middle of their bottom edge), stay inside the panel and clear of each other's
// tips (three lines of 10 pixels under each).
TEST(Sprites, HelpPicturesFitTheirPanel) {
    const double W = 640, H = 360, k = 10.0 / 3, tips = 31;
    const Sprite& panel = sprite("spr_HelpMenu");
    const double hw = panel.width, hh = panel.height;
    const double top = H / 2 - 6 - 1.5 * hh, bottom = H / 2 - 6 + 1.5 * hh;
    struct Block {
        const char* name;
        bool right, lower;
    };
    const Block blocks[] = {{"spr_help_jump", false, false},
                            {"spr_player_slide", true, false},
                            {"spr_help_fastFall", false, true},
                            {"spr_help_slowFall", true, true}};
    double upperTipEnd[2] = {0, 0};
    for (const Block& b : blocks) {
        const Sprite& s = sprite(b.name);
        EXPECT_EQ(s.originX, s.width / 2) << b.name;
        EXPECT_EQ(s.originY, s.height) << b.name;
        const double x = b.right ? W / 2 + hw / 2 - 10 : W / 2 - hw / 2 + 10;
        const double y =
            b.lower ? H / 2 - 6 + hh / 2 + s.height - 15 : H / 2 - 6 - 15 - hh / 2 + s.height;
        EXPECT_GE(y - s.height * k, top) << b.name;
        EXPECT_LE(y + tips, bottom) << b.name;
        EXPECT_GE(x - s.width * k / 2, W / 2 - 1.5 * hw) << b.name;
        if (!b.lower)
            upperTipEnd[b.right] = y + tips;
        else
            EXPECT_GE(y - s.height * k, upperTipEnd[b.right]) << b.name;
    }
}

} // namespace
} // namespace md
