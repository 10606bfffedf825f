#include "run/DisRecord.hpp"

#include "fx/ParticleEmitters.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "run/Chunk.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"

#include <cmath>

namespace md {

namespace {
constexpr const char* kSprite = "spr_disRecord";
// Frames per drawn frame: a slow flutter, not a blink.
constexpr double kImageSpeed = 0.1;
} // namespace

void DisRecord::create() {
    depth = depth::kPickups;
    setMask(kSprite);
    x += 2;
}

void DisRecord::step() {
    if (eq(stopWhile, 0))
        settle();
    x -= G.currHotVel;
    burstOnPassing();
    if (lt(x, 0))
        destroy();
}

void DisRecord::settle() {
    const double drop = world().roomHeight();
    const double limit = drop + 100;
    // Over a gap there is nothing to land on yet; wait for ground to come.
    if (!world().segmentCrosses<Chunk>(x, y, x, y + drop) || !lt(avoidLoop, limit))
        return;
    while (lt(avoidLoop, limit) && world().placeFree(*this, x, y + 1)) {
        y += 1;
        avoidLoop += 1;
    }
    if (!world().placeFree(*this, x, y + 1))
        stopWhile = 1;
}

void DisRecord::burstOnPassing() {
    if (eq(emitePar, 0) || !eq(G.death, 0))
        return;
    const Player* runner = world().find<Player>();
    if (!runner || lt(runner->x, x))
        return;
    const double height = world().sv.sprites.get(kSprite).height;
    emitParticles(world(), G.Particle9, x, y - height, 10);
    emitePar = 0;
}

void DisRecord::draw(Canvas& c) {
    const double frames = world().sv.sprites.get(kSprite).frames;
    imageIndex = std::fmod(imageIndex + kImageSpeed, frames);
    c.sprite({.sprite = kSprite, .frame = std::floor(imageIndex), .x = x, .y = y});
}

void DisRecord::fields(FieldVisitor& v) const {
    v.field("avoidLoop", avoidLoop);
    v.field("stopWhile", stopWhile);
    v.field("emitePar", emitePar);
}

} // namespace md
