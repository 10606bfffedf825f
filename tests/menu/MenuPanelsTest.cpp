/*
 * Drives the menu through clicks, keys and pointer moves, and checks the state that RoomMenu keeps
 * for its panels, buttons, exit and start. Opening or closing a panel begins a nine-frame fade,
 * and that fade governs what else responds: another panel, the exit button and the start all wait
 * for it. Clicks and key taps run a frame of their own, so the frame counts in the tests include
 * the frame of the press. Positions are taken from the layout's boxes, except for two fixed points
 * inside and outside the panels.
 */
#include "Harness.hpp"
#include "MenuTestSupport.hpp"
#include "app/Report.hpp"
#include "menu/MenuLayout.hpp"
#include "menu/RoomMenu.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace md {
namespace {

using test::clickAt;
using test::Harness;
using test::playsOf;

struct Centre {
    double x, y;
};
Centre centreOf(const Box& b) {
    return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
}

// The three panels by the fields the menu keeps for them.
struct PanelCase {
    const char* name;
    // The name under which the report lists the open state.
    const char* field;
    std::function<Box(const RoomMenu&)> button;
    double (*show)(const RoomMenu&);
    double (*alpha)(const RoomMenu&);
};
// Later tests pick panels by index, so the order matters: 0 is settings, 1 statistics, 2 help.
const PanelCase kPanels[] = {
    {"settings", "showConfig", configButtonBox,
     [](const RoomMenu& m) { return m.config.showConfig; },
     [](const RoomMenu& m) { return m.config.alphaMenuConfig; }},
    {"statistics", "showStatsMenu", statsButtonBox,
     [](const RoomMenu& m) { return m.stats.showStatsMenu; },
     [](const RoomMenu& m) { return m.stats.alphaMenuStatsMenu; }},
    {"help", "showHelpMenu", helpButtonBox, [](const RoomMenu& m) { return m.help.showHelpMenu; },
     [](const RoomMenu& m) { return m.help.alphaMenuHelpMenu; }},
};

// Reads the button's box from the current menu at the moment of the press, then clicks its middle.
void pressButton(Harness& h, const PanelCase& p) {
    const Centre c = centreOf(p.button(*h.find<RoomMenu>()));
    clickAt(h, c.x, c.y);
}

TEST(MenuLayout, ButtonScaleAndMarginFollowTheDisplayDiagonal) {
    Harness h({.firstRoom = rm_menu});
    RoomMenu& m = *h.find<RoomMenu>();
    // The first three rows fit a scale of 2.5 - inches / 15, so 15 gives 1.5; at 20 the scale
    // jumps back up to 1.5. Every margin fits (10 - scale) * 10 / 9, so 1.5 gives 9.4444.
    const struct {
        double inches, scale, margin;
    } cases[] = {
        {10, 1.8333, 9.0741}, {15, 1.5, 9.4444}, {19.9, 1.1733, 9.8074}, {20, 1.5, 9.4444}};
    for (const auto& c : cases) {
        // The diagonal has to be set before the layout is run again, as the sizes are worked out
        // from it there.
        G.ich_diag = c.inches;
        layOutMenu(m, h.world().services.sprites);
        EXPECT_NEAR(m.buttons.scaleButtonsMenu, c.scale, 1e-4) << c.inches;
        EXPECT_NEAR(m.help.spaceHelpButton, c.margin, 1e-4) << c.inches;
        EXPECT_NEAR(m.exit.yPosExitButt, 360 - c.margin / 2, 1e-4)
            << "half a margin below the exit";
        EXPECT_NEAR(m.config.xConfigButt,
                    640 - 10 * m.buttons.scaleButtonsMenu - m.config.spaceConfigButton, 1e-9);
    }
}

TEST(MenuPanels, APressOnAButtonOpensItsPanelAndAPressOutsideClosesIt) {
    for (const PanelCase& p : kPanels) {
        Harness h({.firstRoom = rm_menu});
        h.frames(2);
        const RoomMenu& m = *h.find<RoomMenu>();
        pressButton(h, p);
        EXPECT_EQ(p.show(m), 1) << p.name;
        EXPECT_NEAR(p.alpha(m), 1.0 / 9, 1e-9) << p.name << ": the press frame fades in too";
        EXPECT_NE(fullReport(h.world()).find(std::string("\"") + p.field + "\": 1"),
                  std::string::npos)
            << p.name << ": the report shows the open panel";
        EXPECT_EQ(playsOf(h, "snd_menuOpen").count, 1) << p.name;
        EXPECT_EQ(playsOf(h, "snd_menuOpen").priority, 1) << p.name;
        // The press frame gave 1/9, and eight more make 9/9. The comparison is exact, so the fade
        // must end on 1 itself and not merely near it.
        h.frames(8);
        EXPECT_EQ(p.alpha(m), 1) << p.name << ": nine frames in";

        clickAt(h, 320, 170); // inside every panel
        EXPECT_EQ(p.show(m), 1) << p.name << ": a press inside stays with the panel";
        EXPECT_EQ(playsOf(h, "snd_menuClose").count, 0) << p.name;

        clickAt(h, 620, 180); // right of every panel, in none
        EXPECT_EQ(p.show(m), 0) << p.name;
        EXPECT_EQ(playsOf(h, "snd_menuClose").count, 1) << p.name;
        EXPECT_EQ(playsOf(h, "snd_menuClose").priority, 1) << p.name;
        h.frames(8);
        EXPECT_EQ(p.alpha(m), 0) << p.name << ": nine frames out";
        EXPECT_EQ(playsOf(h, "snd_menuOpen").count, 1) << p.name;
    }
}

TEST(MenuPanels, APressOnAnotherButtonWhileOneIsOpenOnlyClosesIt) {
    for (const PanelCase& open : kPanels)
        for (const PanelCase& other : kPanels) {
            // Compares addresses, which is why both loops take references; six ordered pairs
            // remain.
            if (&open == &other)
                continue;
            Harness h({.firstRoom = rm_menu});
            const RoomMenu& m = *h.find<RoomMenu>();
            pressButton(h, open);
            h.frames(10);
            // This press counts as the first frame of the fade out. Four frames later the second
            // press falls on the sixth, too early to open anything; after four more the fade is
            // over and the third press opens the panel.
            pressButton(h, other);
            EXPECT_EQ(open.show(m), 0) << open.name << " then " << other.name;
            EXPECT_EQ(other.show(m), 0) << open.name << " then " << other.name;
            h.frames(4);
            pressButton(h, other);
            EXPECT_EQ(other.show(m), 0) << "still fading: " << open.name << " then " << other.name;
            h.frames(4);
            pressButton(h, other);
            EXPECT_EQ(other.show(m), 1) << "faded out: " << open.name << " then " << other.name;
        }
}

TEST(MenuPanels, BackClosesTheOpenPanelQuietlyThenQuits) {
    const std::function<void(Harness&)> backs[] = {
        [](Harness& h) { h.tap(Key::Escape); },
        [](Harness& h) { h.tap(Key::Backspace); },
    };
    for (const auto& back : backs)
        for (const PanelCase& p : kPanels) {
            Harness h({.firstRoom = rm_menu});
            const RoomMenu& m = *h.find<RoomMenu>();
            pressButton(h, p);
            // The panel is only at 4/9 here, so going back must also work before it has fully
            // appeared.
            h.frames(3);
            back(h);
            EXPECT_EQ(p.show(m), 0) << p.name;
            EXPECT_EQ(m.exit.eEeEndGame, 0) << p.name;
            EXPECT_EQ(playsOf(h, "snd_menuClose").count, 0) << p.name;
            EXPECT_EQ(h.dir().exists("config/sound.ini"), std::string_view(p.name) == "settings")
                << p.name << ": only the settings are written on the way out";
            // With the panel closed, the same key now asks to quit. The request is noted at once,
            // but the world does not end in that frame.
            back(h);
            EXPECT_EQ(m.exit.eEeEndGame, 1) << p.name;
            EXPECT_FALSE(h.world().ending());
        }
}

TEST(MenuExit, TheGameEndsOnTheSixthFrameOfTheRequest) {
    const struct {
        const char* name;
        std::function<void(Harness&)> request;
        int closeSounds;
    } cases[] = {
        {"Escape", [](Harness& h) { h.tap(Key::Escape); }, 0},
        {"exit button",
         [](Harness& h) {
             const Centre c = centreOf(exitButtonBox(*h.find<RoomMenu>()));
             clickAt(h, c.x, c.y);
         },
         1},
    };
    for (const auto& c : cases) {
        Harness h({.firstRoom = rm_menu});
        h.frames(2);
        c.request(h);
        // The request's own frame is the first, so the world must still be running at each of
        // these five checks and end with the frame run after the last one.
        for (int frame = 1; frame < 6; ++frame) {
            EXPECT_FALSE(h.world().ending()) << c.name << " " << frame;
            const auto draws = h.drawsOf("spr_exit");
            ASSERT_EQ(draws.size(), 2u) << c.name << ": the pressed look over the button";
            EXPECT_EQ(draws[1].frame, 1) << c.name;
            h.frames(1);
        }
        EXPECT_TRUE(h.world().ending()) << c.name;
        EXPECT_EQ(playsOf(h, "snd_menuClose").count, c.closeSounds) << c.name;
    }
}

TEST(MenuExit, TheButtonWaitsForFullOpacityAfterAPanelCloses) {
    Harness h({.firstRoom = rm_menu});
    RoomMenu& m = *h.find<RoomMenu>();
    pressButton(h, kPanels[1]);
    h.frames(10);
    clickAt(h, 620, 180);
    const Centre exit = centreOf(exitButtonBox(m));
    // Comes straight after the closing click, while the buttons are still regaining their opacity,
    // so the exit must ignore it.
    clickAt(h, exit.x, exit.y);
    EXPECT_LT(m.buttons.alphaButtons, 1);
    // Longer than the six frames an accepted request needs, so a wrongly accepted click would show
    // as an ended game.
    h.frames(10);
    EXPECT_EQ(m.exit.eEeEndGame, 0);
    EXPECT_FALSE(h.world().ending());
    clickAt(h, exit.x, exit.y);
    EXPECT_EQ(m.exit.eEeEndGame, 1);
}

TEST(MenuButtons, OpacityDipsAndOvershootsItsBoundsForOneFrame) {
    Harness h({.firstRoom = rm_menu});
    const RoomMenu& m = *h.find<RoomMenu>();
    pressButton(h, kPanels[2]);
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        h.frames(1);
        seen.push_back(m.buttons.alphaButtons);
    }
    clickAt(h, 620, 180);
    for (int i = 0; i < 4; ++i) {
        h.frames(1);
        seen.push_back(m.buttons.alphaButtons);
    }
    // Opacity moves by 1/9 a frame and is pulled back to its bound only in the following frame.
    // Going down, 7/9 is already below 0.85 and the next value is 0.85; going up, 0.85 + 2/9 is
    // about 1.07 and the next value is 1.
    const double expected[] = {8.0 / 9, 7.0 / 9, 0.85, 0.85, 0.85 + 1.0 / 9, 0.85 + 2.0 / 9, 1, 1};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-9) << i;
    EXPECT_EQ(h.drawsOf("spr_configButton").at(0).alpha, 1);
}

TEST(MenuButtons, TheSettingsButtonTiltsWhileHoveredUnlessAnotherPanelIsOpen) {
    Harness h({.firstRoom = rm_menu});
    const RoomMenu& m = *h.find<RoomMenu>();
    const Centre c = centreOf(configButtonBox(m));
    test::pointAt(h, c.x, c.y);
    std::vector<double> tilt;
    for (int i = 0; i < 6; ++i) {
        h.frames(1);
        tilt.push_back(m.config.rotationButtonConfig);
    }
    test::pointAt(h, 620, 180);
    for (int i = 0; i < 5; ++i) {
        h.frames(1);
        tilt.push_back(m.config.rotationButtonConfig);
    }
    // The tilt changes by 4 degrees a frame and is corrected a frame late: 16 falls back to 15
    // while hovered, and -1 returns to 0 after the pointer leaves.
    EXPECT_EQ(tilt, (std::vector<double>{4, 8, 12, 16, 15, 15, 11, 7, 3, -1, 0}));

    pressButton(h, kPanels[1]);
    test::pointAt(h, c.x, c.y);
    h.frames(3);
    EXPECT_EQ(m.config.rotationButtonConfig, 0) << "the statistics panel is open";
}

TEST(MenuButtons, StatisticsAndHelpButtonsLightAndSlideWhileHovered) {
    Harness h({.firstRoom = rm_menu});
    const RoomMenu& m = *h.find<RoomMenu>();
    EXPECT_NEAR(m.help.movHelpButtonSpeed, 3.125, 1e-9);
    const Centre stats = centreOf(statsButtonBox(m));
    test::pointAt(h, stats.x, stats.y);
    h.frames(1);
    EXPECT_EQ(m.stats.imageButtonStats, 1);
    const Centre help = centreOf(helpButtonBox(m));
    test::pointAt(h, help.x, help.y);
    std::vector<double> moved, image;
    for (int i = 0; i < 5; ++i) {
        h.frames(1);
        moved.push_back(m.help.positionMoved), image.push_back(m.help.imageButtonHelp);
    }
    EXPECT_EQ(m.stats.imageButtonStats, 0);
    // The button rests 12 units away and comes in by 3.125 a frame: 8.875, 5.75, 2.625, then 0
    // instead of -0.5. Unlike the tilt, it does not pass its bound.
    const double in[] = {8.875, 5.75, 2.625, 0, 0};
    for (size_t i = 0; i < std::size(in); ++i)
        EXPECT_NEAR(moved[i], in[i], 1e-9) << i;
    EXPECT_NEAR(image[0], 0.3, 1e-9);
    // The image advances by 0.3 in each hovered frame, so five frames give 1.5.
    EXPECT_NEAR(image[4], 1.5, 1e-9);
    EXPECT_NEAR(h.drawsOf("spr_HelpButton").at(0).x, m.help.xHelpButt, 1e-9) << "fully in view";
    test::pointAt(h, 620, 180);
    // Four steps would make 12.5, so the way back is also held at its limit of 12.
    h.frames(4);
    EXPECT_NEAR(m.help.positionMoved, 12, 1e-9) << "back to rest";
}

TEST(MenuPanels, NoStartWhileAPanelIsOpenOrFadingOut) {
    Harness h({.firstRoom = rm_menu});
    const RoomMenu& m = *h.find<RoomMenu>();
    pressButton(h, kPanels[0]);
    h.frames(10);
    h.tap(Key::Space);
    h.frames(3);
    EXPECT_EQ(m.start.startGame, 0) << "the panel is open";
    clickAt(h, 620, 180);
    // The closing click is the first frame of the fade and these bring it to eight, so the tap
    // lands on the ninth. Even there a start is refused; it takes a tap after the fade has ended.
    h.frames(7);
    h.tap(Key::Space); // ninth frame of the fade
    h.frames(3);
    EXPECT_EQ(m.start.startGame, 0) << "the panel is still fading out";
    h.tap(Key::Space);
    h.frames(2);
    EXPECT_EQ(m.start.startGame, 1);
}

} // namespace
} // namespace md
