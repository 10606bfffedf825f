#pragma once

namespace md {

class Fonts;

// The game's fnt_ names on the fonts that ship with it. Sizes are world pixels.
void defineGameFonts(Fonts& fonts);

} // namespace md
