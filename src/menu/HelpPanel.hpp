#pragma once

namespace md {

class Canvas;
class RoomMenu;

// The top-left corner: the help button, which rests half off the screen and
// slides into view while its panel is open or hovered, the press rules, and
// the panel with its four illustrated tips.
void drawHelpCorner(RoomMenu& m, Canvas& c);

} // namespace md
