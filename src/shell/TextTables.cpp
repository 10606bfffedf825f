/*
 * Picks the text table for a language code and supplies English words for volume titles left
 * empty.
 */
#include "shell/TextTables.hpp"

#include "shell/Globals.hpp"

namespace md {

void loadTextTable(const std::string& lang) {
    if (lang == "en")
        load_lang_en();
    else if (lang == "es")
        load_lang_es();
    else if (lang == "ca")
        load_lang_ca();
    else if (lang == "de")
        load_lang_de();
    else
        load_lang_error();
}

std::string_view musicTitle() {
    // The view points into G, so it is good only until text_MUSIC next changes.
    return G.text_MUSIC.empty() ? "MUSIC" : std::string_view(G.text_MUSIC);
}

std::string_view soundEffectsTitle() {
    return G.text_SOUND_EFFECTS.empty() ? "SOUND EFFECTS" : std::string_view(G.text_SOUND_EFFECTS);
}

} // namespace md
