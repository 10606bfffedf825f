#include "shell/GameFonts.hpp"

#include "platform/gfx/Fonts.hpp"

namespace md {

void defineGameFonts(Fonts& f) {
    constexpr const char* sans = "DejaVuSans.ttf";
    constexpr const char* bold = "DejaVuSans-Bold.ttf";
    constexpr const char* mono = "DejaVuSansMono.ttf";
    // clang-format off
    f.define("fnt_Arial_CE_7",        sans, 7);
    f.define("fnt_04b03_6",           mono, 6);
    f.define("fnt_ArialBlack_9",      bold, 9);
    f.define("fnt_ArialBlack_12",     bold, 12);
    f.define("fnt_ArialBlack_24",     bold, 24);
    f.define("fnt_ArialBlack_subTit", bold, 16);
    f.define("fnt_helpText",          sans, 8);
    f.define("fnt_promptSmall",       bold, 18);
    f.define("fnt_promptLarge",       bold, 28);
    // clang-format on
}

} // namespace md
