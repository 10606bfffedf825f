#pragma once

#include <string_view>

namespace md {

class Canvas;
class World;

// The run's opening picture blown up for the menu: sky, stars, hills, the first
// chunk's back and floor, the runner as `runnerSprite` at frame `runnerFrame`,
// and the chunk's front.
void drawMenuScene(Canvas& c, const World& w, double runnerFrame,
                   std::string_view runnerSprite = "spr_player_stand");

} // namespace md
