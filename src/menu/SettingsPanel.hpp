#pragma once

namespace md {

class Canvas;
class RoomMenu;

// The top-right corner: the settings button with its tilt, the M key of touch
// builds, the press rules, the settings panel, and the writing of the settings
// once the panel has been closed by a press outside it or by the back input.
void drawSettingsCorner(RoomMenu& m, Canvas& c);

} // namespace md
