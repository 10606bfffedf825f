/*
 * Checks what the game has settled by the end of its first frame: the room, the music, the window,
 * the default settings, the platform class and the language. Most cases read the state of a
 * Harness or call a lookup function directly; the language variables are tested by running the
 * real program and searching its output. The last case restarts the room to see what outlives it.
 * Settings are read from the global G, so a Harness has to be built before they are checked.
 */
#include "Harness.hpp"
#include "app/ProgramRun.hpp"
#include "debug/Debug.hpp"
#include "menu/RoomMenu.hpp"
#include "shell/PlatformClass.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

using test::Harness;

// Adds one for each Tracks event in the log with this name, so a track started again would count
// 2, even if it sounds no different.
int starts(const SilentAudio& audio, const std::string& name) {
    int n = 0;
    for (const SoundEvent& e : audio.log())
        n += e.kind == SoundEvent::Kind::Tracks && e.name == name;
    return n;
}

TEST(Startup, LastsOneFrameThenTheMenu) {
    Harness h({.firstRoom = rm_menu});
    // The harness has run the start-up frame: the texts are in, the music runs,
    // and the room change has happened.
    EXPECT_EQ(h.world().roomName(), "rm_menu");
    EXPECT_EQ(h.world().frameNumber(), 1u);
    EXPECT_EQ(G.text_Distance, "Distance: ");
    for (const char* track : {"snd_music_1", "snd_music_2", "snd_music_3"}) {
        EXPECT_EQ(starts(h.audio(), track), 1) << track;
        // The track is running but silent: the log proves the start, the gain proves that nothing
        // is heard yet.
        EXPECT_DOUBLE_EQ(h.audio().trackGain(track), 0);
    }
    EXPECT_NE(h.find<RoomMenu>(), nullptr);
    h.frames(200);
    for (const char* track : {"snd_music_1", "snd_music_2", "snd_music_3"})
        EXPECT_EQ(starts(h.audio(), track), 1) << "never restarted";
}

TEST(Startup, DesktopDefaultsWithNoConfiguration) {
    Harness h({.firstRoom = rm_menu, .platformClass = 0});
    EXPECT_EQ(G.OS, 0);
    EXPECT_EQ(G.fullscreen, 0);
    EXPECT_FALSE(h.window().fullscreen());
    // Compared with the harness's own display, so the check holds at whatever size that has.
    EXPECT_EQ(h.window().width(), h.window().display().width);
    EXPECT_EQ(h.window().height(), h.window().display().height);
    EXPECT_EQ(h.window().centred, 1);
    EXPECT_EQ(G.confShaders, 1);
    EXPECT_EQ(G.confDinColors, 1);
    EXPECT_DOUBLE_EQ(G.musicLvl, 0.6);
    EXPECT_DOUBLE_EQ(G.FXsoundsLvl, 1);
    EXPECT_EQ(G.checkUpdate, 1);
    EXPECT_EQ(G.gpNum, -1);
    // Starting on defaults must not create the configuration folder.
    EXPECT_FALSE(h.dir().exists("config"));
}

TEST(Startup, TouchBuildTurnsEffectsAndTheUpdateCheckOff) {
    Harness h({.firstRoom = rm_menu, .platformClass = 1});
    EXPECT_EQ(G.OS, 1);
    EXPECT_EQ(G.confShaders, 0);
    EXPECT_EQ(G.checkUpdate, 0);
}

TEST(Startup, PlatformTable) {
    struct Case {
        OsKind os;
        int cls;
        bool effects;
    };
    // Class and effects are separate answers: WindowsStore and Android share class 1, yet only the
    // first has effects. Other is treated as WindowsDesktop is.
    for (const Case& c :
         {Case{OsKind::WindowsDesktop, 0, true}, Case{OsKind::WindowsStore, 1, true},
          Case{OsKind::Android, 1, false}, Case{OsKind::Linux, 2, true},
          Case{OsKind::MacOS, 3, true}, Case{OsKind::IOS, 4, false},
          Case{OsKind::WindowsPhone, 5, false}, Case{OsKind::Other, 0, true}}) {
        const PlatformClass p = classify(c.os);
        EXPECT_EQ(p.os, c.cls);
        EXPECT_EQ(p.effects, c.effects);
    }
    // A language without texts, or an empty code, gives English.
    for (auto [sys, game] :
         {std::pair{"en", "en"}, {"es", "es"}, {"ca", "ca"}, {"de", "en"}, {"", "en"}})
        EXPECT_EQ(gameLanguage(sys), game);
}

// The first language of the system's list that the game speaks.
TEST(Startup, TheGameSpeaksTheFirstOfTheSystemsLanguagesItKnows) {
    using Codes = std::vector<std::string>;
    // The order of the list decides, not the order of the game's own languages: "de" is passed
    // over and "ca" wins before "es" is reached. "ast" must not be taken for a known code, and a
    // list with no match, or an empty one, ends in English.
    for (const auto& [codes, game] : {std::pair{Codes{"de", "ca", "es"}, "ca"},
                                      {Codes{"pt", "ast", "es"}, "es"},
                                      {Codes{"en", "es"}, "en"},
                                      {Codes{"de", "fr"}, "en"},
                                      {Codes{}, "en"}})
        EXPECT_EQ(gameLanguage(codes), game);
}

// The whole way: the environment a desktop session gives the program.
TEST(Startup, TheLanguageVariablesChooseTheGamesLanguage) {
    // LC_ALL and LC_MESSAGES each outrank LANG. LANGUAGE is a list that outranks LANG too, so
    // de:ca passes over German and gives Catalan, but the C locale switches it off.
    const struct {
        const char *environment, *lang;
    } cases[] = {
        {"LANG=en_US.UTF-8 LC_ALL=es_ES.UTF-8", "es"},
        {"LANG=en_US.UTF-8 LC_MESSAGES=ca_ES.UTF-8", "ca"},
        {"LANG=de_DE.UTF-8 LANGUAGE=de:ca", "ca"},
        {"LANG=es_ES.UTF-8", "es"},
        {"LC_ALL=C LANGUAGE=es", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        test::TempDir dir;
        // The -u options drop the four variables inherited from whoever runs the tests, which
        // would otherwise decide the result. The case's text is left unquoted so that the shell
        // splits it into separate assignments for env.
        const test::Ran r = test::runIn(
            dir.path(), std::string("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ") +
                            c.environment + " " + test::shellWord(MOONDASH_BINARY) +
                            " --headless --frames 2 --data-dir save");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find(std::string("\"OS_Lang\": \"") + c.lang + "\""), std::string::npos);
        EXPECT_NE(r.out.find(std::string("\"lang\": \"") + c.lang + "\""), std::string::npos);
    }
}

TEST(Startup, DisplayDiagonalFallsBackWhenTheDisplayGivesNoDensity) {
    // At 96 dots an inch, 1920 x 1080 is 20 x 11.25 inches, a diagonal of about 22.95. A density
    // of 0 must give the same answer, not a division by zero.
    EXPECT_NEAR(displayDiagonalInches({1920, 1080, 96, 96}), 22.95, 0.01);
    EXPECT_NEAR(displayDiagonalInches({1920, 1080, 0, 0}), 22.95, 0.01);
    EXPECT_NEAR(displayDiagonalInches({2560, 1600, 227, 227}), 13.3, 0.05);
}

TEST(Startup, RestartKeepsTheOverlayAndTheGlobals) {
    Harness h({.firstRoom = rm_menu});
    Debug* overlay = h.find<Debug>();
    ASSERT_NE(overlay, nullptr);
    G.showDebugInfo = 1;
    // Differs from the default of 0.6, so a restart that reset the globals would show.
    G.musicLvl = 0.3;
    h.world().restartRoom();
    h.frames(1);
    // The same pointer, so the overlay was kept and not destroyed and made anew.
    EXPECT_EQ(h.find<Debug>(), overlay);
    EXPECT_EQ(G.showDebugInfo, 1);
    EXPECT_DOUBLE_EQ(G.musicLvl, 0.3);
    // The menu must be there exactly once, neither lost nor doubled by the restart.
    EXPECT_EQ(h.world().count<RoomMenu>(), 1u);
}

} // namespace
} // namespace md
