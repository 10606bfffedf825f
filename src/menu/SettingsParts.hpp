#pragma once

#include "menu/MenuLayout.hpp"

#include <string>
#include <string_view>

namespace md {

class Canvas;
class RoomMenu;

// The settings panel's contents, laid out on the view's centre line: they stay
// where they are when the panel's picture leaves with the buttons.

// Touch builds' taller bars, and the row of flags.
void layOutSettings(RoomMenu& m, const SpriteBank& sprites);

Box musicBarBox(const RoomMenu& m);
Box fxBarBox(const RoomMenu& m);
// Flag k of the row; the gaps between flags belong to none.
Box flagBox(const RoomMenu& m, int k);
// Where the current language's frame stands: 0 to 3 for "en", "es", "ca" and
// "de", which has no flag of its own; -1 for any other code.
int languageSlot(const std::string& lang);

// A switch: its label, centred a number of pixels from the centre line that
// grows with the label's character count, and the square left of it.
struct EffectSwitch {
    std::string_view label;
    double& option;
    double centre;
    double width, height; // of the label
    double left() const { return centre - width / 2; }
};
EffectSwitch shadersSwitch(RoomMenu& m, Canvas& c);
EffectSwitch dinColorsSwitch(RoomMenu& m, Canvas& c);
// The square and the label together.
Box switchBox(const RoomMenu& m, const EffectSwitch& s);
Box switchSquare(const RoomMenu& m, const EffectSwitch& s);

// Drawn every frame at the panel's opacity, including 0.
void drawSettingsPanel(RoomMenu& m, Canvas& c);
// The bars, flags and switches, while the panel is open.
void runSettingsControls(RoomMenu& m, Canvas& c);

} // namespace md
