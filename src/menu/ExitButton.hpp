#pragma once

namespace md {

class Canvas;
class RoomMenu;

// The bottom-right corner: a press on the exit button, with the buttons at full
// opacity, asks to quit; a short countdown later the game ends. The back input
// asks the same way, from the menu's step.
void drawExitButton(RoomMenu& m, Canvas& c);

} // namespace md
