#include "run/DisRecord.hpp"

#include "fx/ParticleEmitters.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/runtime/Fields.hpp"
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

// Is the terrain at column x made yet? Chunks are as wide as their masks,
// chasms and all.
bool DisRecord::terrainKnownAt(double cx) const {
    bool known = false;
    world().each<Chunk>([&](Chunk& c) {
        if (!c.mask())
            return;
        const double left = std::floor(c.x) - c.mask()->originX;
        known = known || (ge(cx, left) && lt(cx, left + c.mask()->width));
    });
    return known;
}

// The first ground in column x with air above it, low enough for the whole
// marker to show: under an overhang, the ground beneath it. -1 where the
// column is open.
double DisRecord::restAt(double cx) const {
    const View& v = world().view();
    const double height = world().services.sprites.get(kSprite).height;
    for (double r = v.top + height; le(r, v.top + v.height); r += 1)
        if (world().pointInSolid(cx, r) && !world().pointInSolid(cx, r - 1))
            return r;
    return -1;
}

void DisRecord::settle() {
    // Over terrain not made yet there is nothing to land on; wait for it.
    if (!terrainKnownAt(x))
        return;
    // Under an overhang this is the ground beneath it; over a chasm, the ground
    // at its near edge, so the marker stays in sight where the record lies.
    double rest = -1;
    for (double cx = x; lt(rest, 0) && ge(cx, 0); cx -= 1)
        rest = restAt(cx);
    if (lt(rest, 0))
        rest = world().view().top + world().view().height;
    avoidLoop = rest - y;
    y = rest;
    stopWhile = 1;
}

void DisRecord::burstOnPassing() {
    if (eq(emitePar, 0) || !eq(G.death, 0))
        return;
    const Player* runner = world().find<Player>();
    if (!runner || lt(runner->x, x))
        return;
    const double height = world().services.sprites.get(kSprite).height;
    emitParticles(world(), G.Particle9, x, y - height, 10);
    emitePar = 0;
}

void DisRecord::draw(Canvas& c) {
    const double frames = world().services.sprites.get(kSprite).frames;
    imageIndex = std::fmod(imageIndex + kImageSpeed, frames);
    c.sprite({.sprite = kSprite, .frame = std::floor(imageIndex), .x = x, .y = y});
}

namespace {

constexpr auto kFields = fieldTable<DisRecord>({
    field<&DisRecord::avoidLoop>("avoidLoop"),
    field<&DisRecord::stopWhile>("stopWhile"),
    field<&DisRecord::emitePar>("emitePar"),
});

} // namespace

void DisRecord::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
