#pragma once

#include <string>

namespace md {

void load_lang_en();
void load_lang_es();
void load_lang_ca();
void load_lang_de();
void load_lang_error();

// Loads the table of a language code: exact, case-sensitive matches of "en",
// "es", "ca" and "de"; anything else gets the fall-back table.
void loadTextTable(const std::string& lang);

} // namespace md
