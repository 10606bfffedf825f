/*
 * Holds the interface texts as constant tables and copies them into the globals. Each row pairs a
 * pointer to a string member of Globals with its text in three languages, and a second member
 * pointer picks the language, so one loop serves every key and column. loadColumn writes the
 * general texts and then one of two tutorial sets chosen by G.OS, which therefore has to be set
 * before a load. The fall-back table is laid over the English one, so its order of steps matters.
 */
#include "platform/Compare.hpp"
#include "shell/Globals.hpp"
#include "shell/TextTables.hpp"

#include <span>
#include <string_view>

namespace md {

namespace {

using TextKey = std::string Globals::*;

// One key with its three texts. A further language needs a field here, a text in each row and a
// loader passing the new column; a row that omits its last text gets an empty view, which would
// blank the key on loading.
struct Row {
    TextKey key;
    std::string_view en, es, ca;
};

// clang-format off
constexpr Row kTexts[] = {
    //  key                               "en"                                   "es"                                   "ca"
    {&Globals::text_PLAY,                "PLAY",                                "JUGAR",                               "JUGAR"},
    {&Globals::text_MUSIC,               "MUSIC",                               "MÚSICA",                              "MÚSICA"},
    {&Globals::text_SOUND_EFFECTS,       "SOUND EFFECTS",                       "EFECTOS DE SONIDO",                   "EFECTES DE SO"},
    {&Globals::text_LANGUAGE,            "LANGUAGE",                            "IDIOMA",                              "IDIOMA"},
    {&Globals::text_EFFECTS,             "EFFECTS",                             "EFECTOS",                             "EFECTES"},
    {&Globals::text_Shaders,             "Visual Effects",                      "Efectos Visuales",                    "Efectes Visuals"},
    {&Globals::text_Dinamic_Colors,      "Dinamic Colors",                      "Colores Dinámicos",                   "Colors Dinàmics"},
    {&Globals::text_CREDITS,             "CREDITS",                             "CREDITOS",                            "CRÈDITS"},
    {&Globals::text_RECORDS,             "RECORDS",                             "RÉCORDS",                             "RÈCORDS"},
    {&Globals::text_TOTAL,               "TOTAL",                               "TOTAL",                               "TOTAL"},
    {&Globals::text_Distance,            "Distance: ",                          "Distancia: ",                         "Distància: "},
    {&Globals::text_THC,                 "THC: ",                               "THC: ",                               "THC: "},
    {&Globals::text_Time,                "Time: ",                              "Tiempo: ",                            "Temps: "},
    {&Globals::text_newVersionAvaliable, "There is a new version avalaiable!",  "¡Hay una nueva versión disponible!",  "Hi ha una nova versió disponible!"},
    {&Globals::text_uploadedOn,          "Uploaded on: ",                       "Actualizada el: ",                    "Actualitzada el: "},
    {&Globals::text_downloadIt,          "Would you like to download it?",      "¿Quieres descargarla?",               "¿Vols descarregar-la?"},
    {&Globals::text_yes,                 "Yes",                                 "Sí",                                  "Sí"},
    {&Globals::text_no,                  "No",                                  "No",                                  "No"},
};

// Fills the same four keys as kTouchTutorial. A key found in only one of the two tables would keep
// its earlier text on the other kind of build, since loading clears nothing.
constexpr Row kKeyboardTutorial[] = {
    {&Globals::text_JumpTuto,
     "Hold 'up' while on the ground to jump.",
     "Mantenga 'arriba' estando en el suelo para saltar.",
     "Mantingui 'amunt' estant en el terra per a saltar."},
    {&Globals::text_SlideTuto,
     "Press 'down' on the ground to slide down.",
     "Pulse 'abajo' en el suelo para deslizarse.",
     "Pitgi 'avall' en el terra per a lliscar cap avall."},
    {&Globals::text_FastFallTuto,
     "Press 'down' in the air to fall as fast as possible.",
     "Pulse 'abajo' en el aire para caer tan rápido como sea posible.",
     "Pitgi 'avall' a l'aire per a caure ràpidament."},
    {&Globals::text_SlowFallTuto,
     "Hold 'up' in the air to smooth the fall.",
     "Mantenga 'arriba' estando en el aire para caer suavemente.",
     "Mantingui 'amunt' estant a l'aire per a caure suaument."},
};

// The two Catalan texts with "part  esquerra" have two spaces, as shipped.
constexpr Row kTouchTutorial[] = {
    {&Globals::text_JumpTuto,
     "Hold your finger at the right side of the screen to jump.",
     "Mantenga su dedo en la parte derecha de la pantalla para saltar.",
     "Mantingui el seu dit en la part dreta de la pantalla per a saltar."},
    {&Globals::text_SlideTuto,
     "Hold your finger at the left side of the screen on the ground to slide down.",
     "Mantenga su dedo en la parte izquierda de la pantalla para deslizarse.",
     "Mantingui el seu dit en la part  esquerra de la pantalla per a lliscar."},
    {&Globals::text_FastFallTuto,
     "Touch the left side of the screen in the air to fall as fast as possible.",
     "Toca la parte izquierda de la pantalla en el aire para caer rápidamente.",
     "Pitgi la part  esquerra de la pantalla a l'aire per a caure ràpidament."},
    {&Globals::text_SlowFallTuto,
     "Hold your finger at the right side of the screen in the air to fall slowly.",
     "Mantenga su dedo en la parte derecha estando en el aire para caer suavemente.",
     "Mantingui el seu dit en la part dreta estant a l'aire per a caure suaument."},
};

// A replacement text without a language column, for laying over a table already loaded.
struct Override {
    TextKey key;
    std::string_view text;
};

// The fall-back table is English apart from these.
constexpr Override kFallbackTexts[] = {
    {&Globals::text_Shaders,      "Shaders & Particles"},
};
// Covers all four keys of kKeyboardTutorial, naming 'space' and 'S' where the English texts name
// 'up' and 'down'.
constexpr Override kFallbackKeyboardTutorial[] = {
    {&Globals::text_JumpTuto,     "Hold 'space' while on the ground to jump."},
    {&Globals::text_SlideTuto,    "Press 'S' on the ground to slide down."},
    {&Globals::text_FastFallTuto, "Press 'S' in the air to fall as fast as possible."},
    {&Globals::text_SlowFallTuto, "Hold 'space' in the air to smooth the fall."},
};
// clang-format on

using Column = std::string_view Row::*;

// Asked anew at each load, so a change of G.OS shows in the tutorial texts only after a table is
// loaded again.
bool touchBuild() {
    return eq(G.OS, 1);
}

// German and the fall-back table do not list the two volume titles.
bool volumeTitle(TextKey key) {
    // Compares which member is meant, not what it holds, so the answer is the same for every
    // language.
    return key == &Globals::text_MUSIC || key == &Globals::text_SOUND_EFFECTS;
}

// Without volume titles the two rows are skipped, not emptied, so their keys keep what they held.
// After load_lang_es, for example, load_lang_de leaves text_MUSIC as "MÚSICA".
void assign(std::span<const Row> rows, Column column, bool withVolumeTitles) {
    for (const Row& r : rows)
        if (withVolumeTitles || !volumeTitle(r.key))
            G.*r.key = r.*column;
}

// Touches only the listed keys; the others keep the text of the table loaded before.
void assign(std::span<const Override> rows) {
    for (const Override& r : rows)
        G.*r.key = r.text;
}

// Writes the 18 general texts and four tutorial texts: 22 keys, or 20 when the volume titles are
// left out.
void loadColumn(Column column, bool withVolumeTitles) {
    assign(kTexts, column, withVolumeTitles);
    // Naming the span type gives both branches one type, so the two tutorial arrays may differ in
    // length.
    assign(touchBuild() ? std::span<const Row>(kTouchTutorial) : kKeyboardTutorial, column,
           withVolumeTitles);
}

} // namespace

void load_lang_en() {
    loadColumn(&Row::en, true);
}

void load_lang_es() {
    loadColumn(&Row::es, true);
}

void load_lang_ca() {
    loadColumn(&Row::ca, true);
}

void load_lang_de() {
    loadColumn(&Row::en, false);
}

// Works in layers where the later one wins. With G.OS at 2, text_JumpTuto is first "Hold 'up'
// while on the ground to jump." and ends as "Hold 'space' while on the ground to jump."
void load_lang_error() {
    loadColumn(&Row::en, false);
    assign(kFallbackTexts);
    // The replacements speak of keys, so a touch build keeps the English touch texts from
    // loadColumn.
    if (!touchBuild())
        assign(kFallbackKeyboardTutorial);
}

} // namespace md
