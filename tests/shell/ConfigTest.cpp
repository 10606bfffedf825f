/*
 * Starts the real game headless on a temporary save folder and checks what its INI settings do to
 * the globals, the window and the files. Each test builds a StartUp, which writes the given files,
 * constructs the Game and runs one frame; by then the settings have been read into G. The save
 * tests then change G, call writeSettings and parse the files again with Ini. G and launch are
 * shared by the whole process, so values have to be checked before another StartUp replaces them.
 */
#include "shell/Config.hpp"

#include "Harness.hpp"
#include "platform/files/Ini.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"
#include "shell/PlatformClass.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace md {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// A literal with its NUL bytes kept.
template <size_t N> std::string bytes(const char (&s)[N]) {
    // N counts the literal's closing NUL, so N - 1 drops that one and keeps those inside. Building
    // the string from the pointer alone would stop at the first NUL.
    return std::string(s, N - 1);
}

// The game started headless on a save folder that holds these files, after its
// start-up frame.
struct StartUp {
    // The files have to be on disk and launch filled in before the Game is constructed, as both
    // are its input. Assigning a fresh Launch first clears whatever an earlier test left there.
    // The default platform class 2 is one where visual effects start switched on.
    explicit StartUp(const Files& files, int platformClass = 2) {
        for (const auto& [path, content] : files)
            dir.write(path, content);
        launch = Launch{};
        launch.dataDir = dir.path();
        launch.platformClass = platformClass;
        game = std::make_unique<Game>(sv.get());
        game->frame();
    }
    // The error_code overload turns a missing config folder into an empty list instead of an
    // exception. Names are sorted because directory iteration has no fixed order.
    std::vector<std::string> configFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir.file("config"), ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Members are destroyed in reverse order, so the game goes first, while the services it was
    // given and its folder still exist. Keep game last.
    test::TempDir dir;
    test::Services sv;
    std::unique_ptr<Game> game;
};

TEST(Config, NoConfigFolderStartsOnDefaultsAndWritesNothing) {
    StartUp s({});
    s.game->frame(); // the menu's first frame
    EXPECT_EQ(G.fullscreen, 0);
    EXPECT_EQ(G.wdisplay, 1920);
    EXPECT_EQ(G.hdisplay, 1080);
    const double keys[] = {G.goRight_Key, G.goLeft_Key, G.goUp_Key,    G.goDown_Key,
                           G.sprint_Key,  G.jump_Key,   G.basAtt_Key,  G.spin_Key,
                           G.vDash_Key,   G.hDash_Key,  G.action1_Key, G.action2_Key};
    // Paired with keys by index, so both arrays must keep the same order. The letters convert to
    // their character codes, 'W' to 87 for instance, which are the key codes the bindings use.
    const double codes[] = {39, 37, 38, 40, 160, 32, 'W', 'A', 'S', 'D', 'E', 'F'};
    for (size_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(keys[i], codes[i]) << "binding " << i;
    EXPECT_EQ(G.musicLvl, 0.6);
    EXPECT_EQ(G.FXsoundsLvl, 1);
    // The default language depends on the machine running the test, so the expected value is
    // worked out with the same functions instead of being fixed.
    EXPECT_EQ(G.lang, gameLanguage(preferredLanguages()));
    EXPECT_EQ(G.confShaders, 1);
    EXPECT_EQ(G.confDinColors, 1);
    EXPECT_FALSE(s.sv.window.fullscreen());
    EXPECT_EQ(s.sv.window.width(), 1920);
    EXPECT_EQ(s.sv.window.height(), 1080);
    EXPECT_EQ(s.sv.window.centred, 1);
    EXPECT_FALSE(s.dir.exists("config"));
}

TEST(Config, VisualEffectsDefaultFollowsThePlatform) {
    // Platform class and the confShaders expected for it: classes 1, 4 and 5 start with the
    // effects off.
    const std::pair<int, double> cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 0}};
    for (const auto& [os, shaders] : cases) {
        StartUp s({}, os);
        EXPECT_EQ(G.confShaders, shaders) << "OS " << os;
    }
}

TEST(Config, ScreenFileSetsTheWindow) {
    // Any number but zero means full screen, even -1, and quotes around a number don't matter.
    // Text that is no number, such as "yes" or "wide", gives the default, and so does a missing
    // key: the fourth case sets only the width and keeps the height of 1080.
    const struct {
        std::string file;
        bool fullscreen;
        int w, h;
    } cases[] = {
        {"[Screen]\nfullscreen=2\n", true, 1920, 1080},
        {"[Screen]\nfullscreen=-1\n", true, 1920, 1080},
        {"[Screen]\nfullscreen=0\nResolution W=1280\nResolution H=720\n", false, 1280, 720},
        {"[Screen]\nfullscreen=\"0\"\nResolution W = \"800\"\n", false, 800, 1080},
        {"[Screen]\nfullscreen=yes\nResolution W=wide\n", false, 1920, 1080},
        // Sizes no window can have keep the display's; the globals keep what was read.
        {"[Screen]\nResolution W=0\nResolution H=-5\n", false, 1920, 1080},
        {"[Screen]\nResolution W=1e12\nResolution H=100000\n", false, 1920, 1080},
    };
    for (const auto& c : cases) {
        StartUp s(Files{{"config/screen.ini", c.file}});
        EXPECT_EQ(s.sv.window.fullscreen(), c.fullscreen) << c.file;
        EXPECT_EQ(s.sv.window.width(), c.w) << c.file;
        EXPECT_EQ(s.sv.window.height(), c.h) << c.file;
        // Only a window is centred; full screen has nowhere to go.
        EXPECT_EQ(s.sv.window.centred, c.fullscreen ? 0 : 1) << c.file;
    }
    // The window falls back to the display's size for such values, but the globals do not, so code
    // that reads wdisplay or hdisplay can meet 0 or 1e12.
    StartUp odd(Files{{"config/screen.ini", "[Screen]\nResolution W=0\nResolution H=1e12\n"}});
    EXPECT_EQ(G.wdisplay, 0);
    EXPECT_EQ(G.hdisplay, 1e12);
}

TEST(Config, EveryFileIsReadIntoItsGlobals) {
    // Values such as 71 for action2_Key, whose default is 'F' or 70, differ from the defaults, so
    // a file that was not read would show up below.
    StartUp s({
        {"config/screen.ini", "[Screen]\nfullscreen=0\nResolution W=1024\nResolution H=600\n"},
        {"config/controls.ini", "[Controls]\ngoUp_Key=87\njump_Key=\"13\"\naction2_Key=71\n"},
        {"config/sound.ini", "[Sound]\nmusicLvl=0\nFXsoundsLvl=1.5\n"},
        {"config/language.ini", "[Language]\nlang=\"ca\"\n"},
        {"config/effects.ini", "[Effects]\nshaders=0\ndinColors=3\n"},
    });
    EXPECT_EQ(G.wdisplay, 1024);
    EXPECT_EQ(G.hdisplay, 600);
    EXPECT_EQ(G.goUp_Key, 87);
    EXPECT_EQ(G.jump_Key, 13);
    EXPECT_EQ(G.action2_Key, 71);
    EXPECT_EQ(G.goDown_Key, 40); // not in the file
    EXPECT_EQ(G.musicLvl, 0);
    EXPECT_EQ(G.FXsoundsLvl, 1); // a volume is clamped to 0..1
    EXPECT_EQ(G.lang, "ca");
    // A translated text shows that the language's table was loaded too, not just its code stored.
    EXPECT_EQ(G.text_PLAY, "JUGAR");
    EXPECT_EQ(G.confShaders, 0);
    EXPECT_EQ(G.confDinColors, 3);
}

TEST(Config, KeysUnderAnotherSectionCountAsMissing) {
    // The section name must match in full: neither "Sound FX", which is longer than "Sound", nor
    // "Effect", which is shorter than "Effects", will do. In language.ini the key stands above the
    // header and so belongs to no section.
    StartUp s({
        {"config/screen.ini", "[Display]\nfullscreen=1\nResolution W=800\n"},
        {"config/controls.ini", "[Keys]\ngoUp_Key=87\n"},
        {"config/sound.ini", "[Sound FX]\nmusicLvl=0.1\n"},
        {"config/language.ini", "lang=es\n[Language]\n"},
        {"config/effects.ini", "[Effect]\nshaders=0\n"},
    });
    EXPECT_EQ(G.fullscreen, 0);
    EXPECT_EQ(G.wdisplay, 1920);
    EXPECT_EQ(G.goUp_Key, 38);
    EXPECT_EQ(G.musicLvl, 0.6);
    EXPECT_EQ(G.lang, gameLanguage(preferredLanguages()));
    EXPECT_EQ(G.confShaders, 1);
}

TEST(Config, LanguageCodePicksTheTable) {
    // One text is enough to tell the tables apart here. "EN" shows that case matters: it gets the
    // same text as "fr", a code with no table of its own.
    const struct {
        std::string value, shaders;
    } cases[] = {
        {"de", "Visual Effects"},      {"fr", "Shaders & Particles"},
        {"EN", "Shaders & Particles"}, {"\"\"", "Shaders & Particles"},
        {"es", "Efectos Visuales"},
    };
    for (const auto& c : cases) {
        StartUp s(Files{{"config/language.ini", "[Language]\nlang=" + c.value + "\n"}});
        EXPECT_EQ(G.text_Shaders, c.shaders) << c.value;
    }
}

// Damaged files of every kind in all five places: the game still starts, on
// defaults, and the files are left exactly as they were.
TEST(Config, DamagedFilesStartTheGameAndStayUntouched) {
    // The literal is split because a hex escape takes every hex digit that follows, and the E of
    // "ELF" would become part of \x7f. The readable musicLvl=0.2 after the binary bytes must not
    // be picked up; the check below expects the default 0.6.
    const std::string binary = bytes("\x7f"
                                     "ELF\x02\x01\x01\0\0\0[Sound]\nmusicLvl=0.2\n");
    // The setting takes the first 22 bytes and the padding alone is as long as the cap, so the
    // file is over the limit while its setting lies within it.
    const std::string huge = "[Screen]\nfullscreen=1\n" + std::string(Ini::kMaxIniBytes, '#');
    const Files files = {
        {"config/screen.ini", huge},
        {"config/controls.ini", "\xEF\xBB\xBF[Controls]\r\ngoUp_Key=87\r\ngoUp_Key=88\r\n"},
        {"config/sound.ini", binary},
        {"config/language.ini", "[Language]\r\nlang=de\r\n"},
        {"config/effects.ini", bytes("\xFF\xFE[\0E\0]\0\n\0")},
    };
    StartUp s(files);
    s.game->frame();
    EXPECT_EQ(s.game->world().roomName(), "rm_menu");
    EXPECT_EQ(G.fullscreen, 1); // read up to the size cap
    EXPECT_EQ(G.goUp_Key, 88);  // the byte-order mark is skipped, the last duplicate wins
    EXPECT_EQ(G.musicLvl, 0.6);
    EXPECT_EQ(G.lang, "de"); // CRLF reads like LF
    EXPECT_EQ(G.confShaders, 1);
    for (const auto& [path, content] : files)
        EXPECT_EQ(s.dir.read(path), content) << path;
    // Comparing contents finds changed files only; the count also finds a file that the start
    // added.
    EXPECT_EQ(s.configFiles().size(), files.size());
}

TEST(Config, FirstSaveCreatesTheThreeSettingsFilesOnly) {
    StartUp s({});
    G.musicLvl = 0.35;
    G.FXsoundsLvl = 0.5;
    G.lang = "es";
    G.confShaders = 0;
    G.confDinColors = 1;
    // Only sound, language and effects are saved. Screen and controls have values in G as well,
    // but get no file.
    ASSERT_TRUE(writeSettings());
    EXPECT_EQ(s.configFiles(),
              (std::vector<std::string>{"effects.ini", "language.ini", "sound.ini"}));

    // Without the reset, the values set above would still be in G and the checks would pass even
    // if nothing had been read. The comparisons are exact, so 0.35 must be written with enough
    // digits to read back as the same double.
    resetGlobals();
    readConfiguration(classForced(2), 1920, 1080);
    EXPECT_EQ(G.musicLvl, 0.35);
    EXPECT_EQ(G.FXsoundsLvl, 0.5);
    EXPECT_EQ(G.lang, "es");
    EXPECT_EQ(G.confShaders, 0);
    EXPECT_EQ(G.confDinColors, 1);
}

TEST(Config, SavingKeepsTheFilesOtherKeysAndSections) {
    StartUp s({
        {"config/sound.ini", "; tuned by hand\n[Sound]\nmusicLvl=\"0.600000\"\nmaster=0.8\n"
                             "[Mixer]\nvoices=32\n"},
        {"config/language.ini", "[Language]\nlang=\"de\"\nregion=\"AT\"\n"},
        {"config/effects.ini", "[Effects]\nshaders=1\nbloom=0\n[Other]\nx=y\n"},
    });
    G.musicLvl = 0.1;
    G.lang = "ca";
    G.confDinColors = 0;
    ASSERT_TRUE(writeSettings());

    const Ini sound = Ini::load(s.dir.file("config/sound.ini"));
    // The fallback of -1 equals none of the expected values, so a key lost in saving fails the
    // check instead of passing as a default.
    EXPECT_EQ(sound.number("Sound", "musicLvl", -1), 0.1);
    // The file had no such key: saving adds it with the value in memory, here the default 1.
    EXPECT_EQ(sound.number("Sound", "FXsoundsLvl", -1), 1);
    EXPECT_EQ(sound.number("Sound", "master", -1), 0.8);
    EXPECT_EQ(sound.number("Mixer", "voices", -1), 32);
    // Looked up in the raw text, since a comment is neither a key nor a section that Ini could be
    // asked for.
    EXPECT_NE(s.dir.read("config/sound.ini").find("; tuned by hand"), std::string::npos);
    const Ini language = Ini::load(s.dir.file("config/language.ini"));
    EXPECT_EQ(language.text("Language", "lang", ""), "ca");
    EXPECT_EQ(language.text("Language", "region", ""), "AT");
    const Ini effects = Ini::load(s.dir.file("config/effects.ini"));
    EXPECT_EQ(effects.number("Effects", "dinColors", -1), 0);
    EXPECT_EQ(effects.number("Effects", "bloom", -1), 0);
    EXPECT_EQ(effects.text("Other", "x", ""), "y");
}

// Hand-edited volumes out of range are clamped when read, and no volume or language out of
// the panel's range is ever written back; the files' other keys stay.
TEST(Config, VolumesAreClampedAndOnlyValuesThePanelCanSetAreWritten) {
    // Numbers are clamped to 0..1, so -5 becomes 0 and both 1e308 and inf become 1, while "nan"
    // counts as unreadable and gives the default 0.6. The tiny 1e-320 is in range and must survive
    // the round trip unrounded. "loud" is no language the panel offers, so saving leaves the
    // file's own text in place.
    const struct {
        const char *music, *effects, *lang;
        double musicLvl, FXsoundsLvl;
        const char* savedLang;
    } cases[] = {
        {"-5", "1e308", "loud", 0, 1, "loud"},
        {"3", "0.25", "de", 1, 0.25, "de"},
        {"nan", "-0.0001", "es", 0.6, 0, "es"},
        {"1e-320", "inf", "\"\"", 1e-320, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.music);
        StartUp s({{"config/sound.ini", std::string("[Sound]\nmusicLvl=") + c.music +
                                            "\nFXsoundsLvl=" + c.effects + "\nkeep=me\n"},
                   {"config/language.ini", std::string("[Language]\nlang=") + c.lang + "\n"}});
        EXPECT_EQ(G.musicLvl, c.musicLvl);
        EXPECT_EQ(G.FXsoundsLvl, c.FXsoundsLvl);
        ASSERT_TRUE(writeSettings());
        const Ini sound = Ini::load(s.dir.file("config/sound.ini"));
        EXPECT_EQ(sound.number("Sound", "musicLvl", -1), c.musicLvl);
        EXPECT_EQ(sound.number("Sound", "FXsoundsLvl", -1), c.FXsoundsLvl);
        EXPECT_EQ(sound.text("Sound", "keep", ""), "me");
        // The fallback "?" tells a key that is missing from one that is there but empty.
        EXPECT_EQ(Ini::load(s.dir.file("config/language.ini")).text("Language", "lang", "?"),
                  c.savedLang);
    }
    // Values set out of range in memory are written clamped too.
    StartUp s({});
    G.musicLvl = 2, G.FXsoundsLvl = -1, G.lang = "xx";
    ASSERT_TRUE(writeSettings());
    const Ini sound = Ini::load(s.dir.file("config/sound.ini"));
    EXPECT_EQ(sound.number("Sound", "musicLvl", -1), 1);
    EXPECT_EQ(sound.number("Sound", "FXsoundsLvl", -1), 0);
    // An unknown language is skipped, not replaced by a default, so in a new file the key is
    // absent altogether.
    EXPECT_FALSE(Ini::load(s.dir.file("config/language.ini")).has("Language", "lang"));
}

// The switches are numbers: whatever a hand edit left in them goes back as it was.
TEST(Config, SavedSwitchesKeepTheirNumber) {
    // Unlike the volumes, the switches are neither clamped nor reduced to 0 and 1: 7, -1 and 0.5
    // all come back unchanged.
    const struct {
        const char* file;
        double shaders, dinColors;
    } cases[] = {
        {"[Effects]\nshaders=7\ndinColors=-1\n", 7, -1},
        {"[Effects]\nshaders=0\ndinColors=1\n", 0, 1},
        {"[Effects]\nshaders=0.5\ndinColors=2\n", 0.5, 2},
        {"[Effects]\nshaders=1\ndinColors=0\n", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        StartUp s(Files{{"config/effects.ini", c.file}});
        ASSERT_TRUE(writeSettings());
        const Ini effects = Ini::load(s.dir.file("config/effects.ini"));
        // The fallback is -99 because -1 is itself one of the values under test.
        EXPECT_EQ(effects.number("Effects", "shaders", -99), c.shaders);
        EXPECT_EQ(effects.number("Effects", "dinColors", -99), c.dinColors);
    }
}

TEST(Config, SaveThatCannotWriteReportsItAndTheGameRunsOn) {
    StartUp s({});
    // A plain file with the folder's name keeps the folder from being created, so each save fails.
    // It is written after the start, which therefore still ran without any configuration.
    s.dir.write("config", "a file where the folder should be");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(writeSettings());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("config/sound.ini was not saved"), std::string::npos) << said;
    // The message for effects.ini shows that saving goes on to the other files after the first one
    // fails.
    EXPECT_NE(said.find("config/effects.ini was not saved"), std::string::npos) << said;
    s.game->frame();
    // A failed save must not delete or replace what stands in its way.
    EXPECT_EQ(s.dir.read("config"), "a file where the folder should be");
}

} // namespace
} // namespace md
