// The menu painted by the real renderer at common window sizes and in every
// language: its picture is the run's (a whole multiple of the 192 x 108 grid),
// every text keeps one shape in whole pixels of the menu's text size at every
// size, stays inside what it was measured for and clear of the panels' frames,
// bars, flags and switches, and a click lands on the button where it is drawn.

#include "Harness.hpp"
#include "MenuTestSupport.hpp"
#include "WindowPicture.hpp"
#include "menu/MenuLayout.hpp"
#include "menu/MenuPanels.hpp"
#include "menu/RoomMenu.hpp"
#include "menu/SettingsParts.hpp"
#include "shell/TextTables.hpp"

#include <gtest/gtest.h>
#include <map>

namespace md {
namespace {

using test::Harness;
using test::InkBox;
using test::textInk;
using test::WindowPicture;

struct Size {
    int w, h;
    int k;     // window pixels per grid pixel, the run's
    int scale; // window pixels per pixel of the menu's texts
};
// The base (one window pixel a text pixel) first: a tall, narrow window.
constexpr Size kSizes[] = {{720, 1280, 3, 1},  {1280, 720, 6, 2},   {1280, 800, 6, 2},
                           {1366, 768, 7, 2},  {1920, 1080, 10, 3}, {2560, 1440, 13, 4},
                           {3840, 2160, 20, 6}};
constexpr const char* kLanguages[] = {"en", "es", "ca", "de"};

// Where one drawn sprite puts ink in a w x h window, painted alone and opaque.
InkBox inkAlone(Harness& h, const DrawCmd& d, int w, int hgt) {
    Canvas only(h.canvas().sprites(), h.canvas().fonts());
    only.beginFrame();
    only.setWorldSpace(d.view);
    only.sprite({.sprite = d.asset,
                 .frame = d.frame,
                 .x = d.x,
                 .y = d.y,
                 .xscale = d.xscale,
                 .yscale = d.yscale,
                 .rotation = d.rotation});
    WindowPicture pic(w, hgt, h.canvas().fonts());
    pic.paint(only, h.world().portWidth(), h.world().portHeight());
    InkBox ink;
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x)
            if (pic.at(x, y) != 0)
                ink.add(x, y);
    return ink;
}
// The panels' art is framed by its outer six rows (the light rule included).
constexpr double kFrameRows = 6;

// Room units, as the layout's boxes are.
struct Area {
    double x1, y1, x2, y2;
};
Area roomArea(const Viewport& vp, const View& v, const InkBox& b) {
    return {vp.toWorldX(v, b.x0), vp.toWorldY(v, b.y0), vp.toWorldX(v, b.x1 + 1),
            vp.toWorldY(v, b.y1 + 1)};
}
bool overlaps(const Area& a, const Box& b, double margin) {
    return a.x1 < b.x2 + margin && b.x1 - margin < a.x2 && a.y1 < b.y2 + margin &&
           b.y1 - margin < a.y2;
}
// The block a text was measured and aligned for, in room units.
Box measured(Canvas& c, const DrawCmd& t) {
    const TextSize s = c.measure(t.asset, t.text, t.lineSep, t.wrap);
    const double w = s.width * t.xscale, h = s.height * t.yscale;
    const double x = t.x - (t.halign == HAlign::Left ? 0 : t.halign == HAlign::Center ? w / 2 : w);
    const double y = t.y - (t.valign == VAlign::Top ? 0 : t.valign == VAlign::Middle ? h / 2 : h);
    return {x, y, x + w, y + h};
}

std::vector<DrawCmd> worldTexts(Canvas& c) {
    std::vector<DrawCmd> out;
    for (const DrawCmd& d : c.commands())
        // Closed panels draw their texts too, at no opacity.
        if (d.kind == DrawCmd::Kind::Text && d.space == Space::World && !d.text.empty() &&
            d.alpha * 255 >= 0.5)
            out.push_back(d);
    return out;
}

using PanelButton = Box (*)(const RoomMenu&);
struct PanelCase {
    const char* name;
    PanelButton button;
    PanelArt (*art)(const RoomMenu&);
};
const PanelCase kPanels[] = {
    {"settings", configButtonBox, [](const RoomMenu& m) { return m.config.art(); }},
    {"stats", statsButtonBox, [](const RoomMenu& m) { return m.stats.art(); }},
    {"help", helpButtonBox, [](const RoomMenu& m) { return m.help.art(); }},
};

// What the panel's texts must keep clear of, beyond its frame.
std::vector<Box> obstacles(Harness& h, RoomMenu& m, const PanelCase& p) {
    std::vector<Box> out;
    if (p.button == configButtonBox) {
        out.push_back(musicBarBox(m));
        out.push_back(fxBarBox(m));
        for (int k = 0; k < static_cast<int>(m.config.numFlags); ++k) {
            const Box f = flagBox(m, k);
            const double r = m.config.borderRectRad;
            out.push_back({f.x1 - r, f.y1 - r, f.x2 + r, f.y2 + r});
        }
        for (const EffectSwitch& s : {shadersSwitch(m, h.canvas()), dinColorsSwitch(m, h.canvas())})
            out.push_back(switchSquare(m, s));
    }
    if (p.button == helpButtonBox)
        for (const char* picture :
             {"spr_help_jump", "spr_player_slide", "spr_help_fastFall", "spr_help_slowFall"})
            for (const DrawCmd& d : h.drawsOf(picture)) {
                const Sprite& s = *d.sprite;
                out.push_back({d.x - s.originX * d.xscale, d.y - s.originY * d.yscale,
                               d.x + (s.width - s.originX) * d.xscale,
                               d.y + (s.height - s.originY) * d.yscale});
            }
    return out;
}

TEST(MenuLook, EveryPanelTextKeepsItsShapeAndItsPlaceAtEveryWindowSize) {
    test::SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    for (const char* lang : kLanguages)
        for (const PanelCase& p : kPanels) {
            SCOPED_TRACE(::testing::Message() << lang << " " << p.name);
            // Per text of the panel: its ink at one window pixel a menu pixel.
            std::vector<InkBox> base;
            std::vector<SDL_Point> baseAnchor;
            std::vector<Area> baseArea;
            for (const Size& size : kSizes) {
                SCOPED_TRACE(::testing::Message() << size.w << "x" << size.h);
                Harness h({.firstRoom = rm_menu});
                h.window().setSize(size.w, size.h);
                G.lang = lang;
                loadTextTable(G.lang);
                RoomMenu& m = *h.find<RoomMenu>();
                const Box b = p.button(m);
                test::clickAt(h, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
                h.frames(12); // fully faded in
                const Viewport vp = h.world().viewport();
                ASSERT_EQ(vp.gridScale, size.k);
                ASSERT_EQ(vp.uiScale, size.scale);
                ASSERT_DOUBLE_EQ(vp.width, 192.0 * size.k);
                // Window pixels a room unit, and how much larger than that the
                // texts' whole pixels make them (1.8 a unit shows pixels of 2).
                const double unit = vp.width / 640;
                const double over = std::max(0.0, size.scale / unit - 1);

                const std::vector<DrawCmd> texts = worldTexts(h.canvas());
                ASSERT_GE(texts.size(), 4u); // the help panel has four tips
                WindowPicture pic(size.w, size.h, h.canvas().fonts());
                const std::vector<InkBox> ink =
                    textInk(pic, h.canvas(), texts, h.world().portWidth(), h.world().portHeight());
                const Box panel = p.art(m).rect(h.world().services.sprites);
                const double frame = kFrameRows * p.art(m).scale;
                const Box inner{panel.x1 + frame, panel.y1 + frame, panel.x2 - frame,
                                panel.y2 - frame};
                const std::vector<Box> clear = obstacles(h, m, p);
                const View& v = h.world().view();
                for (size_t i = 0; i < texts.size(); ++i) {
                    SCOPED_TRACE(texts[i].text);
                    ASSERT_FALSE(ink[i].empty());
                    const Area a = roomArea(vp, v, ink[i]);
                    // Never more than it was measured for (a text pixel of
                    // rounding, and what whole text pixels add).
                    const Box room = measured(h.canvas(), texts[i]);
                    const double px = size.scale / unit;
                    const double ox = over * (room.x2 - room.x1), oy = over * (room.y2 - room.y1);
                    EXPECT_GE(a.x1, room.x1 - px - ox);
                    EXPECT_LE(a.x2, room.x2 + px + ox);
                    EXPECT_GE(a.y1, room.y1 - px - oy);
                    EXPECT_LE(a.y2, room.y2 + px + oy);
                    // Inside the panel, a menu pixel clear of its frame and of the rest
                    // (less what whole text pixels add, and half a text pixel of the
                    // anchor's snap).
                    EXPECT_GE(a.x1, inner.x1 + 1 - ox - px / 2);
                    EXPECT_LE(a.x2, inner.x2 - 1 + ox + px / 2);
                    EXPECT_GE(a.y1, inner.y1 + 1 - oy - px / 2);
                    EXPECT_LE(a.y2, inner.y2 - 1 + oy + px / 2);
                    for (const Box& o : clear)
                        EXPECT_FALSE(overlaps(a, o, 1 - px / 2 - std::max(ox, oy)))
                            << "ink " << a.x1 << "," << a.y1 << " - " << a.x2 << "," << a.y2
                            << " against " << o.x1 << "," << o.y1 << " - " << o.x2 << "," << o.y2;
                    // The same glyph pixels at every size, each a whole square of the
                    // scale, about the text's anchor on the grid of text pixels (the
                    // software rasteriser lets an edge slip a pixel far out). The base
                    // is the first size, where a text pixel is one window pixel.
                    const SDL_Point anchor{
                        int(vp.offsetX +
                            std::round((vp.toWindowX(v, texts[i].x) - vp.offsetX) / size.scale) *
                                size.scale),
                        int(vp.offsetY +
                            std::round((vp.toWindowY(v, texts[i].y) - vp.offsetY) / size.scale) *
                                size.scale)};
                    if (size.scale == 1) {
                        base.push_back(ink[i]);
                        baseAnchor.push_back(anchor);
                        baseArea.push_back(a);
                    } else if (i < base.size()) {
                        EXPECT_NEAR(ink[i].w(), base[i].w() * size.scale, size.scale + 1);
                        // Lines are spaced in room units, so a block's height is.
                        const double line = h.canvas().measure(texts[i].asset, "A").height;
                        if (room.y2 - room.y1 <= 1.5 * line * texts[i].yscale)
                            EXPECT_NEAR(ink[i].h(), base[i].h() * size.scale, size.scale + 1);
                        else
                            EXPECT_NEAR(a.y2 - a.y1, baseArea[i].y2 - baseArea[i].y1, oy + 2 * px);
                        EXPECT_NEAR(ink[i].x0 - anchor.x,
                                    (base[i].x0 - baseAnchor[i].x) * size.scale, size.scale);
                        EXPECT_NEAR(ink[i].y0 - anchor.y,
                                    (base[i].y0 - baseAnchor[i].y) * size.scale, size.scale);
                    }
                }
                if (size.scale > 1) {
                    EXPECT_EQ(texts.size(), base.size());
                }
            }
        }
}

TEST(MenuLook, AClickLandsOnTheButtonWhereItIsDrawn) {
    test::SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    const char* sprites[] = {"spr_configButton", "spr_statsButton", "spr_HelpButton"};
    for (const Size& size : kSizes)
        for (size_t k = 0; k < std::size(kPanels); ++k) {
            SCOPED_TRACE(::testing::Message() << size.w << "x" << size.h << " " << kPanels[k].name);
            Harness h({.firstRoom = rm_menu});
            h.window().setSize(size.w, size.h);
            h.frames(2);
            const std::vector<DrawCmd> draws = h.drawsOf(sprites[k]);
            ASSERT_EQ(draws.size(), 1u);
            // The button painted alone, opaque: the middle of its ink in the window.
            const InkBox ink = inkAlone(h, draws[0], size.w, size.h);
            ASSERT_FALSE(ink.empty());
            h.input().pointerTo((ink.x0 + ink.x1 + 1) / 2.0, (ink.y0 + ink.y1 + 1) / 2.0);
            test::click(h);
            h.frames(12);
            RoomMenu& m = *h.find<RoomMenu>();
            const double shown[] = {m.config.showConfig, m.stats.showStatsMenu,
                                    m.help.showHelpMenu};
            for (size_t j = 0; j < std::size(shown); ++j)
                EXPECT_EQ(shown[j], j == k ? 1 : 0) << kPanels[j].name;
        }
}

// The corner buttons are painted where they are hit. Where a pixel of their
// pictures is a whole pixel of the menu's texts (1.5 of the layout at 1080p and
// 2160p) each side lies on its hit box's, but for the half text pixel by which
// the picture keeps to the texts' grid; at 1280 x 800 its pixels are larger than
// asked (2 window pixels for 1.8): it covers the box and, enlarged about its
// middle, reaches as far past each side (hung from its corner, it reached 7 px
// past the far ones).
TEST(MenuLook, TheCornerButtonsArePaintedOverTheirHitBoxes) {
    test::SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    struct Fit {
        int w, h;
        double over; // text pixels the picture may reach past a side of its box
    };
    // At 1280 x 800 a 54-px box takes 30 pixels of 2: 3 px past every side.
    constexpr Fit kFits[] = {{1920, 1080, 0.5}, {3840, 2160, 0.5}, {1280, 800, 2}};
    struct Corner {
        const char* sprite;
        PanelButton box;
    };
    const Corner corners[] = {{"spr_configButton", configButtonBox},
                              {"spr_statsButton", statsButtonBox},
                              {"spr_HelpButton", helpButtonBox},
                              {"spr_exit", exitButtonBox}};
    for (const Fit& fit : kFits) {
        Harness h({.firstRoom = rm_menu});
        h.window().setSize(fit.w, fit.h);
        h.frames(2);
        RoomMenu& m = *h.find<RoomMenu>();
        // Help rests half hidden, and slides out to its box under the pointer.
        const Box help = helpButtonBox(m);
        test::pointAt(h, (help.x1 + help.x2) / 2, (help.y1 + help.y2) / 2);
        h.frames(8);
        const Viewport vp = h.world().viewport();
        const double slack = vp.uiScale / 2.0 + 1e-6, over = fit.over * vp.uiScale + 1e-6;
        for (const Corner& c : corners) {
            SCOPED_TRACE(::testing::Message() << fit.w << "x" << fit.h << " " << c.sprite);
            const std::vector<DrawCmd> draws = h.drawsOf(c.sprite);
            ASSERT_EQ(draws.size(), 1u);
            const DrawCmd& d = draws[0];
            ASSERT_EQ(d.rotation, 0);
            const InkBox ink = inkAlone(h, d, fit.w, fit.h);
            ASSERT_FALSE(ink.empty());
            const Box b = c.box(m);
            // How far each side of the picture lies outside the box's, window pixels.
            const double out[] = {
                vp.toWindowX(d.view, b.x1) - ink.x0, vp.toWindowY(d.view, b.y1) - ink.y0,
                ink.x1 + 1 - vp.toWindowX(d.view, b.x2), ink.y1 + 1 - vp.toWindowY(d.view, b.y2)};
            for (int side = 0; side < 4; ++side) {
                EXPECT_GE(out[side], -slack) << "side " << side;
                EXPECT_LE(out[side], over) << "side " << side;
            }
        }
    }
}

} // namespace
} // namespace md
