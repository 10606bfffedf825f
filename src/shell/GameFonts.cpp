#include "shell/GameFonts.hpp"

#include "platform/gfx/Fonts.hpp"

namespace md {

// The game's font names on the pixel faces of assets/fonts (built by
// tools/fonts): small print, the HUD and the help panel's tips on the small
// face (a tip's pixels are then whole pixels of the menu at every window size),
// running text on the regular face, titles on the bold one. The panel titles and
// the update prompt take the bold face with room under its line: the prompt's
// band is sized by its line height, and the bold face's own line is too short to
// hold the answers. Sizes are world pixels.
void defineGameFonts(Fonts& f) {
    // clang-format off
    f.define("fnt_Arial_CE_7",        "regular", 7);
    f.define("fnt_04b03_6",           "small",   6);
    f.define("fnt_ArialBlack_9",      "bold",    9);
    f.define("fnt_ArialBlack_12",     "bold",    12);
    f.define("fnt_ArialBlack_24",     "bold",    24);
    f.define("fnt_ArialBlack_subTit", "title",   16);
    f.define("fnt_helpText",          "small",   8);
    f.define("fnt_promptSmall",       "title",   18);
    f.define("fnt_promptLarge",       "title",   28);
    // clang-format on
}

} // namespace md
