#pragma once

#include <string>
#include <string_view>

namespace md {

// Each writes its texts into the text_ keys of the globals and clears none; the
// tutorial texts are the touch ones when OS is 1, the keyboard ones otherwise.
void load_lang_en();
void load_lang_es();
void load_lang_ca();
// English everywhere, but without text_MUSIC and text_SOUND_EFFECTS.
void load_lang_de();
// English with the fall-back's own texts, also without the two volume titles.
void load_lang_error();

// Loads the table of a language code: exact, case-sensitive matches of "en",
// "es", "ca" and "de"; anything else gets the fall-back table.
void loadTextTable(const std::string& lang);

// The settings panel's volume titles. German and the fall-back table are only
// loaded at start-up and leave these keys empty, so until a flag is picked the
// panel shows the English words instead of nothing.
std::string_view musicTitle();
std::string_view soundEffectsTitle();

} // namespace md
