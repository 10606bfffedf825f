#include "shell/Globals.hpp"
#include "shell/TextTables.hpp"

// Placeholder English table until the localised tables land.
namespace md {

void load_lang_en() {
    G.text_Distance = "Distance: ";
    G.text_THC = "THC: ";
    G.text_Time = "Time: ";
}
void load_lang_es() {
    load_lang_en();
}
void load_lang_ca() {
    load_lang_en();
}
void load_lang_de() {
    load_lang_en();
}
void load_lang_error() {
    load_lang_en();
}

} // namespace md
