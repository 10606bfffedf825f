#include "shell/TextTables.hpp"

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

} // namespace md
