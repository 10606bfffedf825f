#pragma once

namespace md {

class Canvas;
class Player;

// What the runner draws over the run: the THC bar, the developer's bar and the
// run's clock.
void drawPlayerHud(Canvas& c, const Player& p);

// World units between the view's edges and the bar and the clock, so that they
// read as framed rather than cut off.
constexpr double kHudInset = 2;
// The clock's text and its ink ring, a font pixel all round.
constexpr double kClockRing = 1;

} // namespace md
