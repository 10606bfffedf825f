/*
 * Checks the language tables by loading them into the shared global G and comparing its text_
 * fields with expected strings kept here. textKeys turns G into a map, while with and without
 * derive the touch, German and fall-back expectations from a few base maps. Every loader writes
 * into the same G, so texts from an earlier load survive until something overwrites them; tests
 * that look at what a table leaves alone call resetGlobals first. The tests that compare tutorial
 * texts set G.OS before calling the loader, because the loaded text depends on it.
 */
#include "shell/TextTables.hpp"

#include "platform/runtime/Entity.hpp"
#include "shell/Globals.hpp"

#include <gtest/gtest.h>
#include <map>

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

// The base is taken by value, so the shared constants stay untouched. Keys in changes replace
// those in base: the 22 English texts with the 4 touch texts give 22 entries again. A key that
// base lacks would be added and would then fail the size check in the table test.
Texts with(Texts base, const Texts& changes) {
    for (const auto& [k, v] : changes)
        base[k] = v;
    return base;
}

// Blanks the keys instead of erasing them, because textKeys still reports a field whose text is
// empty and the number of entries has to match.
Texts without(Texts base, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        base[k] = "";
    return base;
}

// Texts are compared byte for byte, so spelling, accents and trailing spaces count, as in
// "Distance: ". This map is also the base for the German and fall-back expectations, so an edit
// here changes what those tables must contain.
const Texts kEnglish = {
    {"text_PLAY", "PLAY"},
    {"text_MUSIC", "MUSIC"},
    {"text_SOUND_EFFECTS", "SOUND EFFECTS"},
    {"text_LANGUAGE", "LANGUAGE"},
    {"text_EFFECTS", "EFFECTS"},
    {"text_Shaders", "Visual Effects"},
    {"text_Dinamic_Colors", "Dinamic Colors"},
    {"text_CREDITS", "CREDITS"},
    {"text_RECORDS", "RECORDS"},
    {"text_TOTAL", "TOTAL"},
    {"text_Distance", "Distance: "},
    {"text_THC", "THC: "},
    {"text_Time", "Time: "},
    {"text_newVersionAvaliable", "There is a new version avalaiable!"},
    {"text_uploadedOn", "Uploaded on: "},
    {"text_downloadIt", "Would you like to download it?"},
    {"text_yes", "Yes"},
    {"text_no", "No"},
    {"text_JumpTuto", "Hold 'up' while on the ground to jump."},
    {"text_SlideTuto", "Press 'down' on the ground to slide down."},
    {"text_FastFallTuto", "Press 'down' in the air to fall as fast as possible."},
    {"text_SlowFallTuto", "Hold 'up' in the air to smooth the fall."},
};
// Holds just the four tutorial texts that differ on touch; the other 18 come from the keyboard
// map. The fall-back table is expected to use these same four.
const Texts kEnglishTouch = {
    {"text_JumpTuto", "Hold your finger at the right side of the screen to jump."},
    {"text_SlideTuto",
     "Hold your finger at the left side of the screen on the ground to slide down."},
    {"text_FastFallTuto",
     "Touch the left side of the screen in the air to fall as fast as possible."},
    {"text_SlowFallTuto",
     "Hold your finger at the right side of the screen in the air to fall slowly."},
};

const Texts kSpanish = {
    {"text_PLAY", "JUGAR"},
    {"text_MUSIC", "MÚSICA"},
    {"text_SOUND_EFFECTS", "EFECTOS DE SONIDO"},
    {"text_LANGUAGE", "IDIOMA"},
    {"text_EFFECTS", "EFECTOS"},
    {"text_Shaders", "Efectos Visuales"},
    {"text_Dinamic_Colors", "Colores Dinámicos"},
    {"text_CREDITS", "CREDITOS"},
    {"text_RECORDS", "RÉCORDS"},
    {"text_TOTAL", "TOTAL"},
    {"text_Distance", "Distancia: "},
    {"text_THC", "THC: "},
    {"text_Time", "Tiempo: "},
    {"text_newVersionAvaliable", "¡Hay una nueva versión disponible!"},
    {"text_uploadedOn", "Actualizada el: "},
    {"text_downloadIt", "¿Quieres descargarla?"},
    {"text_yes", "Sí"},
    {"text_no", "No"},
    {"text_JumpTuto", "Mantenga 'arriba' estando en el suelo para saltar."},
    {"text_SlideTuto", "Pulse 'abajo' en el suelo para deslizarse."},
    {"text_FastFallTuto", "Pulse 'abajo' en el aire para caer tan rápido como sea posible."},
    {"text_SlowFallTuto", "Mantenga 'arriba' estando en el aire para caer suavemente."},
};
const Texts kSpanishTouch = {
    {"text_JumpTuto", "Mantenga su dedo en la parte derecha de la pantalla para saltar."},
    {"text_SlideTuto", "Mantenga su dedo en la parte izquierda de la pantalla para deslizarse."},
    {"text_FastFallTuto",
     "Toca la parte izquierda de la pantalla en el aire para caer rápidamente."},
    {"text_SlowFallTuto",
     "Mantenga su dedo en la parte derecha estando en el aire para caer suavemente."},
};

// Several words equal the Spanish ones, such as "JUGAR" and "IDIOMA", so a test that must tell the
// two tables apart has to look at another key.
const Texts kCatalan = {
    {"text_PLAY", "JUGAR"},
    {"text_MUSIC", "MÚSICA"},
    {"text_SOUND_EFFECTS", "EFECTES DE SO"},
    {"text_LANGUAGE", "IDIOMA"},
    {"text_EFFECTS", "EFECTES"},
    {"text_Shaders", "Efectes Visuals"},
    {"text_Dinamic_Colors", "Colors Dinàmics"},
    {"text_CREDITS", "CRÈDITS"},
    {"text_RECORDS", "RÈCORDS"},
    {"text_TOTAL", "TOTAL"},
    {"text_Distance", "Distància: "},
    {"text_THC", "THC: "},
    {"text_Time", "Temps: "},
    {"text_newVersionAvaliable", "Hi ha una nova versió disponible!"},
    {"text_uploadedOn", "Actualitzada el: "},
    {"text_downloadIt", "¿Vols descarregar-la?"},
    {"text_yes", "Sí"},
    {"text_no", "No"},
    {"text_JumpTuto", "Mantingui 'amunt' estant en el terra per a saltar."},
    {"text_SlideTuto", "Pitgi 'avall' en el terra per a lliscar cap avall."},
    {"text_FastFallTuto", "Pitgi 'avall' a l'aire per a caure ràpidament."},
    {"text_SlowFallTuto", "Mantingui 'amunt' estant a l'aire per a caure suaument."},
};
const Texts kCatalanTouch = {
    {"text_JumpTuto", "Mantingui el seu dit en la part dreta de la pantalla per a saltar."},
    {"text_SlideTuto", "Mantingui el seu dit en la part  esquerra de la pantalla per a lliscar."},
    {"text_FastFallTuto",
     "Pitgi la part  esquerra de la pantalla a l'aire per a caure ràpidament."},
    {"text_SlowFallTuto",
     "Mantingui el seu dit en la part dreta estant a l'aire per a caure suaument."},
};

// Applied on every OS, whereas the keyboard changes below are applied only for OS 0.
const Texts kFallbackChanges = {{"text_Shaders", "Shaders & Particles"}};
const Texts kFallbackKeyboard = {
    {"text_JumpTuto", "Hold 'space' while on the ground to jump."},
    {"text_SlideTuto", "Press 'S' on the ground to slide down."},
    {"text_FastFallTuto", "Press 'S' in the air to fall as fast as possible."},
    {"text_SlowFallTuto", "Hold 'space' in the air to smooth the fall."},
};

// Each table loaded into fresh globals, on a keyboard and on a touch build.
TEST(TextTables, EveryKeyOfEveryTableHasItsExactText) {
    // These two tables are expected to leave both volume titles unset, so after a reset the titles
    // read as empty.
    const auto deOrError = [](const Texts& t) {
        return without(t, {"text_MUSIC", "text_SOUND_EFFECTS"});
    };
    // Each row pairs a loader with an OS value and the complete set of texts it must leave in G.
    // The table name serves only to label failures.
    const struct {
        const char* table;
        void (*load)();
        double os;
        Texts expected;
    } cases[] = {
        {"en", load_lang_en, 0, kEnglish},
        {"en", load_lang_en, 1, with(kEnglish, kEnglishTouch)},
        {"es", load_lang_es, 0, kSpanish},
        {"es", load_lang_es, 1, with(kSpanish, kSpanishTouch)},
        {"ca", load_lang_ca, 0, kCatalan},
        {"ca", load_lang_ca, 1, with(kCatalan, kCatalanTouch)},
        {"de", load_lang_de, 0, deOrError(kEnglish)},
        {"de", load_lang_de, 1, deOrError(with(kEnglish, kEnglishTouch))},
        {"error", load_lang_error, 0,
         deOrError(with(with(kEnglish, kFallbackChanges), kFallbackKeyboard))},
        {"error", load_lang_error, 1,
         deOrError(with(with(kEnglish, kFallbackChanges), kEnglishTouch))},
    };
    for (const auto& c : cases) {
        // Without the reset, the German rows would still see the Catalan volume titles from the
        // row before and fail. It comes before the OS is set, so that it cannot undo that value.
        resetGlobals();
        G.OS = c.os;
        c.load();
        const Texts got = textKeys();
        // The loop below walks only the expected keys, so this count is what catches a text_ field
        // that the expectations don't list. If the counts agree but a name differs, got.at throws
        // and the test fails.
        ASSERT_EQ(got.size(), c.expected.size());
        for (const auto& [key, text] : c.expected)
            EXPECT_EQ(got.at(key), text) << c.table << " OS " << c.os << " " << key;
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

TEST(TextTables, OnlyOsOneGetsTheTouchTutorials) {
    // There is no reset between rounds on purpose of coverage: going from OS 1 to OS 2 also shows
    // that the keyboard text replaces the touch text left by the previous round.
    for (double os : {0, 1, 2, 3, 4, 5}) {
        G.OS = os;
        load_lang_en();
        EXPECT_EQ(G.text_JumpTuto,
                  os == 1 ? kEnglishTouch.at("text_JumpTuto") : kEnglish.at("text_JumpTuto"))
            << "OS " << os;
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
