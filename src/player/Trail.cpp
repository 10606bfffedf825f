/*
 * Draws the slots in array order, so later ones cover earlier ones, and passes over slots that
 * hold no sprite name yet.
 */
#include "player/Trail.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"

namespace md {

void Trail::draw(Canvas& c) const {
    for (const Slot& s : slots)
        if (gt(s.alpha, 0) && !s.sprite.empty())
            c.sprite({.sprite = s.sprite,
                      .frame = s.frame,
                      .x = s.x,
                      .y = s.y,
                      .rotation = 1,
                      .alpha = s.alpha});
}

} // namespace md
