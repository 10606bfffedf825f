#pragma once

namespace md {

class Canvas;
class Player;

// What the runner draws over the run: the THC bar, the developer's bar and the
// run's clock.
void drawPlayerHud(Canvas& c, const Player& p);

} // namespace md
