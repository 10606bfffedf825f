/*
 * Scrolls a pickup left with the world until it leaves the screen or the runner takes it. Taking
 * it adds to G.toAddTHC, plays a sound and, with shaders on, emits particles.
 */
#include "run/WeedSimple.hpp"

#include "fx/ParticleEmitters.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "run/RunSound.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {
constexpr const char* kSprite = "spr_marihuana1";
}

void WeedSimple::create() {
    depth = depth::kPickups;
    setMask(kSprite);
    const int frames = world().services.sprites.get(kSprite).frames;
    // Drawn once here, so a pickup keeps the same frame for its whole life.
    imageRandom = static_cast<double>(world().random().game.integer(frames - 1));
}

void WeedSimple::step() {
    x -= G.currHotVel;
    // Gone once its right edge reaches 0: a mask 16 wide goes at x = -16.
    if (le(x + mask()->width, 0))
        destroy();
}

bool WeedSimple::wantsTouch(const Entity& other) const {
    // Accepting only the Player is what makes the static_cast in touch valid.
    return world().is<Player>(other);
}

void WeedSimple::touch(Entity& other) {
    // Keeps a pickup already taken from paying its THC twice.
    if (destroyed())
        return;
    const auto& runner = static_cast<Player&>(other);
    G.toAddTHC += THCValue;
    if (eq(G.confShaders, 1)) {
        recolourWeedUp(world());
        emitParticles(world(), G.pt_weedUP1, runner.x, runner.y - runner.shape().height / 2.0, 3);
    }
    playRunEffect(world(), "snd_pickup", 0.7, 1.3, 5, false);
    destroy();
}

void WeedSimple::draw(Canvas& c) {
    c.sprite({.sprite = kSprite, .frame = imageRandom, .x = x, .y = y});
}

namespace {

constexpr auto kFields = fieldTable<WeedSimple>({
    field<&WeedSimple::THCValue>("THCValue"),
    field<&WeedSimple::imageRandom>("imageRandom"),
});

} // namespace

void WeedSimple::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
