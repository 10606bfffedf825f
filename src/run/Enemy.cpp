#include "run/Enemy.hpp"

#include "fx/Backgrounds.hpp"
#include "fx/ParticleEmitters.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "run/RunSound.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"

#include <cmath>

namespace md {

namespace {
constexpr const char* kImages[] = {"spr_enemy1", "spr_enemy2", "spr_enemy3"};
} // namespace

double Enemy::sharedHue(const World& w) {
    const Bg* bg = w.find<Bg>();
    return (bg ? bg->run_col_spr_bgfinal1 : Bg::kFinalStartHue) - 120;
}

void Enemy::create() {
    depth = depth::kEnemies;
    auto& rnd = world().random().game;
    sprite = kImages[rnd.integer(2)];
    ranColHsv = static_cast<double>(rnd.integer(255));
    setMask(sprite);
}

void Enemy::step() {
    spd = -G.currHotVel + hVel * dir;
    x += spd;
    const Sprite& img = world().sv.sprites.get(sprite);
    const bool wall = !world().placeFree(*this, x + spd, y);
    const bool ledge = !world().pointInSolid(x + (std::fabs(spd) + img.width / 2.0) * dir, y + 1);
    if (wall || ledge)
        dir = -dir;
    if (le(x + img.width, 0))
        destroy();
}

bool Enemy::wantsTouch(const Entity& other) const {
    return dynamic_cast<const Player*>(&other);
}

void Enemy::touch(Entity& other) {
    if (destroyed())
        return;
    auto& runner = static_cast<Player&>(other);
    const double height = world().sv.sprites.get(sprite).height;
    // Where the runner's feet were a frame ago.
    const bool fromAbove = lt(runner.y - G.vSpeed, y - height / 2);
    if (!fromAbove) {
        G.death = 1; // and again in every frame of contact
        return;
    }
    G.vSpeed = -std::fabs(G.vSpeed * rebote);
    world().sv.input.clearHeld();
    runner.motion.fastFalling = 0;
    G.addBonusComboValue = 1;
    if (eq(G.confShaders, 1))
        emitParticles(world(), G.pt_killEnnemies1, runner.x, runner.y - runner.shape().height / 2.0,
                      5);
    playRunEffect(world(), "snd_stomp", 0.8, 1.2, 5, false);
    destroy();
}

void Enemy::endStep() {
    imageIndex += imageSpeed;
}

void Enemy::draw(Canvas& c) {
    // A hue below 0 wraps round the colour circle (md::hsv does), so the tint
    // stays a saturated colour however far the background's hue swings.
    const double hue = eq(G.confDinColors, 1) ? sharedHue(world()) : ranColHsv;
    // The pictures face left; a walker heading right turns round to face its way.
    c.sprite({.sprite = sprite,
              .frame = imageIndex,
              .x = x,
              .y = y,
              .xscale = gt(dir, 0) ? -1.0 : 1.0,
              .tint = hsv(hue, 225, 225)});
}

void Enemy::fields(FieldVisitor& v) const {
    v.field("dir", dir);
    v.field("spd", spd);
    v.field("sprite", sprite);
    v.field("ranColHsv", ranColHsv);
}

} // namespace md
