#pragma once

namespace md {

class Canvas;
class RoomMenu;

// The bottom-left corner: the statistics button, lit while its panel is open
// or hovered, the press rules, and the panel with the records and totals.
void drawStatsCorner(RoomMenu& m, Canvas& c);

} // namespace md
