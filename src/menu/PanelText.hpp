#pragma once

#include <string_view>

namespace md {

class Canvas;
class RoomMenu;

// The title shadow follows its panel's opacity a up to the last value not above
// the cap, stays there while the panel grows more opaque, and follows it down.
void followTitleShadow(const RoomMenu& m, double& shadow, double a);

// A panel title standing on row y, centred on the view: a grey copy a pixel
// right and down at the shadow's opacity, then the title in black.
void drawPanelTitle(Canvas& c, const RoomMenu& m, std::string_view text, double y, double a,
                    double shadow);

// A line of a panel's body text standing on row y, centred on x.
void drawPanelLine(Canvas& c, std::string_view text, double x, double y, double a);

} // namespace md
