#pragma once

namespace md {

struct Globals;

// The backdrop colours the menu paints with, written into the palette globals;
// a run's backgrounds take them as their starting colours. Touch builds with
// dynamic colours off get brighter, flatter layers.
void writeMenuPalette(Globals& g);

} // namespace md
