#include "shell/TextTables.hpp"

#include "platform/runtime/Entity.hpp"
#include "shell/Globals.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string_view>

namespace md {
namespace {

using Texts = std::map<std::string, std::string>;

// Every text_ key of the globals by name, so a key the tables forget shows up.
Texts textKeys() {
    // The visitor receives numbers and strings through separate overloads; numbers are dropped
    // here. The name arrives as a string_view, so it is copied into a std::string that the map can
    // own.
    struct Collect : FieldVisitor {
        Texts out;
        void field(std::string_view, double) override {}
        void field(std::string_view name, const std::string& value) override {
            if (name.starts_with("text_"))
                out[std::string(name)] = value;
        }
    } c;
    G.visit(c);
    return c.out;
}

const char* const kTutorials[] = {"text_JumpTuto", "text_SlideTuto", "text_FastFallTuto",
                                  "text_SlowFallTuto"};

// Loaded into fresh globals on a keyboard (OS 0) and a touch build (OS 1).
Texts loaded(void (*load)(), double os) {
    resetGlobals();
    G.OS = os;
    load();
    return textKeys();
}

// What each table writes is its own business; that it leaves no key of the
// screens empty, but for the two volume titles German and the fall-back skip,
// is the tables' promise to every screen.
TEST(TextTables, EveryTableFillsEveryTextButGermanAndTheFallBackSkipTheVolumeTitles) {
    const struct {
        const char* table;
        void (*load)();
        bool volumeTitles;
    } tables[] = {{"en", load_lang_en, true},
                  {"es", load_lang_es, true},
                  {"ca", load_lang_ca, true},
                  {"de", load_lang_de, false},
                  {"error", load_lang_error, false}};
    const size_t keys = textKeys().size();
    ASSERT_GT(keys, 20u);
    for (const auto& t : tables)
        for (double os : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << t.table << " OS " << os);
            for (const auto& [key, text] : loaded(t.load, os)) {
                const bool volume = key == "text_MUSIC" || key == "text_SOUND_EFFECTS";
                EXPECT_EQ(text.empty(), volume && !t.volumeTitles) << key;
            }
        }
}

// German is English but for the volume titles; the fall-back is English with
// its own words for the effects switch and the keys it names.
TEST(TextTables, GermanAndTheFallBackAreEnglishButForTheirOwnKeys) {
    for (double os : {0, 1}) {
        const Texts en = loaded(load_lang_en, os);
        const struct {
            std::string_view table;
            void (*load)();
        } others[] = {{"de", load_lang_de}, {"error", load_lang_error}};
        for (const auto& [table, load] : others) {
            SCOPED_TRACE(::testing::Message() << table << " OS " << os);
            for (const auto& [key, text] : loaded(load, os)) {
                if (key == "text_MUSIC" || key == "text_SOUND_EFFECTS")
                    continue;
                const bool own =
                    std::string_view(table) == "error" &&
                    (key == "text_Shaders" ||
                     (os == 0 && std::find(std::begin(kTutorials), std::end(kTutorials), key) !=
                                     std::end(kTutorials)));
                EXPECT_EQ(text != en.at(key), own) << key;
            }
        }
    }
}

TEST(TextTables, TextsAreUtf8) {
    load_lang_es();
    // The bytes are spelled out so the check doesn't depend on how the compiler reads this source
    // file: U+00DA is C3 9A in UTF-8. The escape ends before the S because S is not a hexadecimal
    // digit.
    EXPECT_EQ(G.text_MUSIC, "M\xC3\x9aSICA");
    // The inverted marks take two bytes each, hence substr(0, 2) for one character.
    EXPECT_EQ(G.text_newVersionAvaliable.substr(0, 2), "\xC2\xA1");
    EXPECT_EQ(G.text_downloadIt.substr(0, 2), "\xC2\xBF");
}

// The touch tutorials speak of fingers and sides of the screen; every other
// text, and every other OS, stays as on a keyboard.
TEST(TextTables, OnlyOsOneGetsTheTouchTutorials) {
    for (void (*load)() : {load_lang_en, load_lang_es, load_lang_ca}) {
        const Texts keyboard = loaded(load, 0), touch = loaded(load, 1);
        for (const auto& [key, text] : keyboard) {
            const bool tutorial = std::find(std::begin(kTutorials), std::end(kTutorials), key) !=
                                  std::end(kTutorials);
            EXPECT_EQ(touch.at(key) != text, tutorial) << key << ": " << touch.at(key);
        }
        for (double os : {2, 3, 4, 5})
            EXPECT_EQ(loaded(load, os), keyboard) << "OS " << os;
    }
}

// The order of loads is the test itself: each step checks what the previous table left behind, so
// the calls can't be rearranged.
TEST(TextTables, LoadingOverwritesOnlyTheKeysItLists) {
    resetGlobals();
    load_lang_es();
    load_lang_de();
    // German doesn't list the volume titles, so the Spanish ones remain, while PLAY, which it does
    // list, changes from "JUGAR" to "PLAY".
    EXPECT_EQ(G.text_MUSIC, "MÚSICA");
    EXPECT_EQ(G.text_SOUND_EFFECTS, "EFECTOS DE SONIDO");
    EXPECT_EQ(G.text_PLAY, "PLAY");
    load_lang_ca();
    EXPECT_EQ(G.text_SOUND_EFFECTS, "EFECTES DE SO");
    load_lang_error();
    // The fall-back table also skips this key, so the Catalan title stays, although the Shaders
    // text is replaced.
    EXPECT_EQ(G.text_SOUND_EFFECTS, "EFECTES DE SO");
    EXPECT_EQ(G.text_Shaders, "Shaders & Particles");
}

// Two texts are needed to identify a table: Spanish and Catalan share "JUGAR", and English and the
// fall-back share "PLAY", but their Shaders texts differ. Upper case, a trailing space, a region
// suffix and an empty code must all lead to the fall-back, so codes are matched whole and
// unmodified.
TEST(TextTables, CodeChoosesTheTableExactly) {
    const struct {
        std::string lang;
        const char* play;
        const char* shaders;
    } cases[] = {
        {"en", "PLAY", "Visual Effects"},         {"es", "JUGAR", "Efectos Visuales"},
        {"ca", "JUGAR", "Efectes Visuals"},       {"de", "PLAY", "Visual Effects"},
        {"fr", "PLAY", "Shaders & Particles"},    {"EN", "PLAY", "Shaders & Particles"},
        {"", "PLAY", "Shaders & Particles"},      {"es ", "PLAY", "Shaders & Particles"},
        {"de-AT", "PLAY", "Shaders & Particles"},
    };
    for (const auto& c : cases) {
        resetGlobals();
        loadTextTable(c.lang);
        EXPECT_EQ(G.text_PLAY, c.play) << "[" << c.lang << "]";
        EXPECT_EQ(G.text_Shaders, c.shaders) << "[" << c.lang << "]";
    }
}

// German and the fall-back leave the volume titles empty; the panel shows English words.
TEST(TextTables, VolumeTitlesFallBackToEnglishWhileEmpty) {
    // A title left over from an earlier test would hide the empty case, since German doesn't
    // overwrite it.
    resetGlobals();
    loadTextTable("de");
    EXPECT_EQ(G.text_MUSIC, "");
    EXPECT_EQ(musicTitle(), "MUSIC");
    EXPECT_EQ(soundEffectsTitle(), "SOUND EFFECTS");
    // Once a table fills the fields, the title functions must return the loaded text instead of
    // the English word.
    load_lang_ca();
    EXPECT_EQ(musicTitle(), "MÚSICA");
    EXPECT_EQ(soundEffectsTitle(), "EFECTES DE SO");
}

} // namespace
} // namespace md
