/*
 * Measures the runner's masks from their sprites; a slide mask 12 wide with its origin at 4 has
 * its front at 8.
 */
#include "player/FrontProbes.hpp"

#include "platform/gfx/SpriteBank.hpp"

namespace md {

RunnerShapes runnerShapes(const SpriteBank& sprites) {
    const Sprite& stand = sprites.get("spr_player_mask");
    const Sprite& slide = sprites.get("spr_player_slide_mask");
    return {double(stand.width), double(stand.height), double(slide.width - slide.originX),
            double(slide.height)};
}

} // namespace md
