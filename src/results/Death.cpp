#include "results/Death.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "player/PlayerCollPoints.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"

namespace md {

void Death::create() {
    depth = depth::kResults;
}

void Death::step() {
    checkFallAndWall();
}

void Death::checkFallAndWall() {
    // Walls are forgiven for the first second: the check arms on the 61st frame.
    if (lt(countTime, 1))
        countTime += 1.0 / 60;
    else
        ready = 1;
    const Player* p = world().find<Player>();
    if (!p)
        return;
    // Judged with the standing height even while sliding.
    const double standH = world().sv.sprites.get("spr_player_mask").height;
    if (gt(p->y - standH, world().roomHeight()))
        G.death = 1;
    // The probes are last frame's: they are taken in the draw phase.
    if (eq(ready, 1) && ge(PlayerCollPoints::frontSum(), 2))
        G.death = 1;
}

void Death::fields(FieldVisitor& v) const {
    v.field("countTime", countTime);
    v.field("ready", ready);
}

} // namespace md
