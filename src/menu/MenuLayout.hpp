#pragma once

namespace md {

class RoomMenu;
class SpriteBank;

// A screen box whose edges are outside it.
struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(double x, double y) const;
};

// Button scale, margins, button anchors and the panels' shared centre. Small
// screens get larger buttons; at 20 inches and up the scale jumps back to 1.5.
void layOutMenu(RoomMenu& m, const SpriteBank& sprites);

// Hit boxes of the corner buttons, around the anchors that their sprites name.
// The help button's box stays at its anchor while the button slides.
Box configButtonBox(const RoomMenu& m);
Box statsButtonBox(const RoomMenu& m);
Box helpButtonBox(const RoomMenu& m);
Box exitButtonBox(const RoomMenu& m);

} // namespace md
