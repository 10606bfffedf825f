/*
 * Drives the settings panel with pointer, buttons and keys, then checks the global options, the
 * sound log and the ini files. Changes reach the globals at once, while the files are written when
 * the panel is closed, except by the M key. The panel's opacity rises by a ninth each frame, which
 * is why tests choose how many frames to wait after opening. Placing the pointer or holding the
 * button has no effect until a frame is run.
 */
#include "Harness.hpp"
#include "MenuTestSupport.hpp"
#include "menu/RoomMenu.hpp"
#include "menu/SettingsParts.hpp"
#include "platform/files/Ini.hpp"
#include "shell/TextTables.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

using test::clickAt;
using test::Harness;
using test::playsOf;
using test::pointAt;

// The order of the members matters: h must exist before m can be looked up in it. The reference m
// stays usable only while that menu entity lives, so these tests never restart or leave the room.
struct Settings {
    Harness h{{.firstRoom = rm_menu}};
    RoomMenu& m = *h.find<RoomMenu>();

    // Opens the panel and runs `more` frames of its fade-in after the press.
    void open(int more = 9) {
        // The click runs one frame and brings the panel to 1/9. The nine default frames after it
        // are enough for full opacity.
        const Box b = configButtonBox(m);
        clickAt(h, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
        h.frames(more);
    }
    // The point lies outside the panel, and a press there closes it. The click's own frame is also
    // the one that writes the files.
    void closeOutside() { clickAt(h, 620, 180); }
    // Neither this nor letGo runs a frame, so a test can move the pointer and change the button
    // for the same frame.
    void hold() { h.input().mouseDown(); }
    void letGo() { h.input().mouseUp(); }
    // The file is read anew on each call, so the result shows what is on disk at that moment.
    Ini file(const char* name) { return Ini::load(h.dir().file(name)); }
};

double middle(double a, double b) {
    return (a + b) / 2;
}

TEST(SettingsBars, DraggingGivesExactEndsAndReleasesOnTheFrameItEnds) {
    Settings s;
    s.open();
    const Box bar = musicBarBox(s.m);
    EXPECT_EQ(bar.x1, 192.5);
    EXPECT_EQ(bar.y1, 62);
    EXPECT_EQ(bar.y2, 77);
    // The level is the distance from the left end over 255 units: (320 - 192.5) / 255 = 0.5.
    pointAt(s.h, 320, middle(bar.y1, bar.y2));
    s.hold();
    s.h.frames(1);
    EXPECT_EQ(s.m.config.changeMusciBar, 1);
    EXPECT_DOUBLE_EQ(G.musicLvl, 0.5);
    // Positions beyond either end are clamped, so the ends give exactly 1 and 0. At 256.25 the
    // level is 63.75 / 255 = 0.25.
    const struct {
        double x, level;
    } drags[] = {{600, 1}, {447.5, 1}, {10, 0}, {192.5, 0}, {256.25, 0.25}};
    for (const auto& d : drags) {
        pointAt(s.h, d.x, 300); // far below the bar: the drag goes on
        s.h.frames(1);
        EXPECT_EQ(G.musicLvl, d.level) << d.x;
    }
    // The pointer moves and the button goes up before the same frame. That frame still applies the
    // position, (383.75 - 192.5) / 255 = 0.75, and then ends the drag.
    pointAt(s.h, 383.75, 300);
    s.letGo();
    s.h.frames(1);
    EXPECT_DOUBLE_EQ(G.musicLvl, 0.75) << "the last frame still sets its level";
    EXPECT_EQ(s.m.config.changeMusciBar, 0);
    s.h.frames(1);
    EXPECT_DOUBLE_EQ(G.musicLvl, 0.75);
}

TEST(SettingsBars, TheHoldGrabsOneBarAtATimeFromHalfOpacity) {
    Settings s;
    s.open(2); // 3/9, then 4/9 on the first held frame
    const Box music = musicBarBox(s.m), fx = fxBarBox(s.m);
    pointAt(s.h, 300, middle(music.y1, music.y2));
    s.hold();
    s.h.frames(1);
    EXPECT_EQ(s.m.config.changeMusciBar, 0) << "below half opacity";
    s.h.frames(1);
    EXPECT_EQ(s.m.config.changeMusciBar, 1) << "held onto the bar at 5/9";
    pointAt(s.h, 300, middle(fx.y1, fx.y2));
    s.h.frames(2);
    EXPECT_EQ(s.m.config.changeFxBar, 0) << "the music bar keeps the drag";
    // The level keeps following x while the pointer is over the other bar, because a drag ignores
    // y once it has begun.
    EXPECT_NEAR(G.musicLvl, (300 - 192.5) / 255, 1e-9);
    s.letGo();
    s.h.frames(1);

    pointAt(s.h, 300, 140); // between the bars, held
    s.hold();
    s.h.frames(2);
    // Both flags are 0 when the sum is 0, so a press between the bars grabs neither.
    EXPECT_EQ(s.m.config.changeMusciBar + s.m.config.changeFxBar, 0);
    pointAt(s.h, 400, middle(fx.y1, fx.y2));
    s.h.frames(1);
    EXPECT_EQ(s.m.config.changeFxBar, 1) << "moved onto the bar with the button down";
}

TEST(SettingsBars, TwelveFramesOfEffectsDraggingPlayThreeSamplesAtTheNewLevel) {
    Settings s;
    s.open();
    const Box fx = fxBarBox(s.m);
    pointAt(s.h, 256.25, middle(fx.y1, fx.y2));
    s.hold();
    // Three samples in twelve frames come to one in four. The release frame below counts as well,
    // which leaves playSoundFX at 1 without a fourth sample.
    s.h.frames(12);
    const test::Plays samples = playsOf(s.h, "snd_fxSample");
    EXPECT_EQ(samples.count, 3);
    EXPECT_EQ(samples.priority, 1);
    for (const SoundEvent& e : s.h.audio().log())
        if (e.name == "snd_fxSample") {
            EXPECT_DOUBLE_EQ(e.gain, 0.25);
        }
    s.letGo();
    s.h.frames(1);
    EXPECT_EQ(playsOf(s.h, "snd_fxSample").count, 3);
    EXPECT_EQ(s.m.config.playSoundFX, 1) << "the count runs on across drags";
}

TEST(SettingsBars, EveryMenuSoundFollowsTheEffectsLevelAsItChanges) {
    Settings s;
    s.open();
    const Box fx = fxBarBox(s.m);
    pointAt(s.h, 256.25, middle(fx.y1, fx.y2));
    s.hold();
    s.h.frames(1);
    s.letGo();
    s.h.frames(1);
    ASSERT_DOUBLE_EQ(G.FXsoundsLvl, 0.25);
    // The panel closes with a click, then the exit button: both at the new level.
    s.closeOutside();
    // The panel gets time to fade out before the exit button is pressed.
    s.h.frames(12);
    const Box exit = exitButtonBox(s.m);
    clickAt(s.h, middle(exit.x1, exit.x2), middle(exit.y1, exit.y2));
    int closes = 0;
    for (const SoundEvent& e : s.h.audio().log())
        if (e.kind == SoundEvent::Kind::Play && e.name == "snd_menuClose") {
            ++closes;
            EXPECT_DOUBLE_EQ(e.gain, 0.25);
        }
    // One sound is the panel closing and the other is the press on exit.
    EXPECT_EQ(closes, 2);
}

TEST(SettingsFlags, APressPicksItsLanguageAndTheCloseWritesIt) {
    Settings s;
    s.open(1); // flags act while the panel still fades in
    const Box es = flagBox(s.m, 1);
    clickAt(s.h, middle(es.x1, es.x2), middle(es.y1, es.y2));
    EXPECT_EQ(G.lang, "es");
    EXPECT_EQ(G.text_LANGUAGE, "IDIOMA");
    EXPECT_EQ(playsOf(s.h, "snd_menuConfirm").count, 1);
    EXPECT_EQ(playsOf(s.h, "snd_menuConfirm").priority, 1);
    EXPECT_FALSE(s.h.dir().exists("config/language.ini")) << "written on the close";
    s.closeOutside();
    EXPECT_EQ(s.file("config/language.ini").text("Language", "lang", ""), "es");
    // The one close writes the language, sound and effects files together. The default of -1 would
    // show up if a file or key were missing.
    EXPECT_EQ(s.file("config/sound.ini").number("Sound", "musicLvl", -1), G.musicLvl);
    EXPECT_EQ(s.file("config/effects.ini").number("Effects", "shaders", -1), G.confShaders);

    // Every close writes, changed or not.
    s.h.dir().write("config/language.ini", "[Language]\nlang = ca\n");
    // The file now says ca while G.lang is still es. Reopening and closing without touching
    // anything must put es back.
    s.h.frames(9);
    s.open();
    s.closeOutside();
    EXPECT_EQ(s.file("config/language.ini").text("Language", "lang", ""), "es");
}

TEST(SettingsFlags, TheGapPicksNothingAndTheCurrentFlagReloadsItsTable) {
    Settings s;
    s.open();
    const Box en = flagBox(s.m, 0), es = flagBox(s.m, 1);
    EXPECT_EQ(es.x1 - en.x2, 15);
    // The middle of the gap and both edges facing it are tried, since a flag's own edge counts as
    // outside.
    for (double x : {middle(en.x2, es.x1), en.x2, es.x1}) {
        clickAt(s.h, x, middle(en.y1, en.y2));
        EXPECT_EQ(G.lang, "en") << x;
    }
    EXPECT_EQ(playsOf(s.h, "snd_menuConfirm").count, 0);
    // The language does not change on this press, so the text is emptied to make the reload
    // visible.
    G.text_LANGUAGE.clear();
    clickAt(s.h, middle(en.x1, en.x2), middle(en.y1, en.y2));
    EXPECT_EQ(G.text_LANGUAGE, "LANGUAGE");
    EXPECT_EQ(playsOf(s.h, "snd_menuConfirm").count, 1);
}

TEST(SettingsFlags, TheFrameMarksTheLanguageAndGermanStandsAlone) {
    // The slot is the position of the flag to be marked. A language without a flag has -1 and must
    // leave all flags unframed.
    const struct {
        const char* lang;
        int slot;
    } cases[] = {{"en", 0}, {"ca", 2}, {"de", 3}, {"fr", -1}};
    for (const auto& c : cases) {
        Settings s;
        G.lang = c.lang;
        s.open();
        const Rgb green{0, 128, 0};
        int frames = 0;
        double left = 0;
        // A frame is recognised by its colour and by being two units taller than a flag, one above
        // and one below. Its left edge is likewise one unit outside the flag.
        for (const DrawCmd& d : s.h.canvas().commands())
            if (d.kind == DrawCmd::Kind::Rect && d.colors[0] == green &&
                d.y2 - d.y == flagBox(s.m, 0).y2 - flagBox(s.m, 0).y1 + 2)
                ++frames, left = d.x;
        EXPECT_EQ(frames, c.slot < 0 ? 0 : 1) << c.lang;
        if (c.slot >= 0) {
            EXPECT_EQ(left, flagBox(s.m, c.slot).x1 - 1) << c.lang;
        }
    }
}

TEST(SettingsSwitches, APressOnTheLabelOrTheSquareFlipsTheOption) {
    Settings s;
    s.open();
    const EffectSwitch shaders = shadersSwitch(s.m, s.h.canvas());
    const EffectSwitch colours = dinColorsSwitch(s.m, s.h.canvas());
    // The centre lies the label's length in characters plus 75 away from the middle, 320. Both
    // English labels have 14, giving 231 and 409, and the Catalan one has 15, giving 410.
    EXPECT_EQ(shaders.centre, 320 - (14 + 75)) << "\"Visual Effects\" is 14 characters";
    EXPECT_EQ(colours.centre, 320 + (14 + 75));
    load_lang_ca();
    EXPECT_EQ(dinColorsSwitch(s.m, s.h.canvas()).centre, 320 + (15 + 75))
        << "characters, not bytes, in \"Colors Dinàmics\"";
    // English is loaded again because the switches measured above are used for the presses below,
    // and their places depend on the label texts.
    load_lang_en();
    const Box square = switchSquare(s.m, shaders);
    EXPECT_EQ(square.y1, 214);
    EXPECT_EQ(square.x2, shaders.left() - 4);

    // Switching off plays the close sound and switching on the confirm sound, so the two presses
    // can be told apart in the log.
    clickAt(s.h, shaders.centre, 225);
    EXPECT_EQ(G.confShaders, 0);
    EXPECT_EQ(playsOf(s.h, "snd_menuClose").count, 1);
    clickAt(s.h, middle(square.x1, square.x2), middle(square.y1, square.y2));
    EXPECT_EQ(G.confShaders, 1);
    EXPECT_EQ(playsOf(s.h, "snd_menuConfirm").count, 1);

    const Box box = switchBox(s.m, colours);
    // Top, bottom and right edges are pressed in turn. An edge that counted as inside would flip
    // the option, and three presses would leave it at 0.
    for (double y : {box.y2, box.y1})
        clickAt(s.h, colours.centre, y);
    clickAt(s.h, box.x2, middle(box.y1, box.y2));
    EXPECT_EQ(G.confDinColors, 1) << "the edges are outside";
    clickAt(s.h, colours.centre + colours.width / 2 - 1, 229);
    EXPECT_EQ(G.confDinColors, 0);
    EXPECT_EQ(s.m.config.showConfig, 1) << "presses inside the panel leave it open";
}

TEST(SettingsSave, BackWritesButTheTouchKeyDoesNot) {
    Harness h({.firstRoom = rm_menu, .platformClass = 1});
    RoomMenu& m = *h.find<RoomMenu>();
    // This layout has taller bars than the default one, 17 against 15.
    EXPECT_EQ(m.config.soundBarHeight, 17);
    EXPECT_EQ(fxBarBox(m).y1, 109);
    EXPECT_EQ(m.config.hFlags, 170);
    h.tap(Key::M);
    EXPECT_EQ(m.config.showConfig, 1);
    EXPECT_EQ(playsOf(h, "snd_menuOpen").count, 0);
    // The level changes while the panel is open, so a close that saved would leave a sound file
    // behind.
    G.FXsoundsLvl = 0.5;
    h.tap(Key::M);
    EXPECT_EQ(m.config.showConfig, 0);
    h.frames(2);
    EXPECT_FALSE(h.dir().exists("config/sound.ini"));
    h.tap(Key::M);
    // The panel was opened again by the key, and closing it with Escape does write, including the
    // level set earlier.
    h.tap(Key::Escape);
    EXPECT_EQ(Ini::load(h.dir().file("config/sound.ini")).number("Sound", "FXsoundsLvl", -1), 0.5);
}

} // namespace
} // namespace md
