#pragma once

namespace md {

class Canvas;
class RoomMenu;

// The seed of the pointer's hue, drawn when the menu opens.
void seedMenuPointer(RoomMenu& m);

// The menu pointer, last of the menu's pictures: revealed by a move of more
// than vMD from where the pointer rested during the menu's first 30 frames,
// drawn while the system pointer is near the window and no update prompt shows.
// The system cursor hides while the menu shows a pointer of its own. Not on
// touch builds.
void drawMenuPointer(RoomMenu& m, Canvas& c);

} // namespace md
