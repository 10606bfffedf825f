#include "run/Enemy.hpp"

#include "fx/Backgrounds.hpp"
#include "fx/ParticleEmitters.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "run/RunSound.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"

#include <cmath>

namespace md {

namespace {
constexpr const char* kImages[] = {"spr_enemy1", "spr_enemy2", "spr_enemy3"};
// Each body's face and rim, drawn over it untinted: white eyes and teeth and a
// light edge under any hue.
constexpr const char* kFaces[] = {"spr_enemy1_face", "spr_enemy2_face", "spr_enemy3_face"};

const char* faceOf(std::string_view body) {
    for (size_t i = 0; i < std::size(kImages); ++i)
        if (body == kImages[i])
            return kFaces[i];
    return nullptr;
}
} // namespace

double walkStep(Walk& w, double scroll, const Ground& g) {
    const double spd = -scroll + w.hVel * w.dir;
    w.x += spd;
    // Both tests look ahead in the walking direction, by as far as it moves in
    // a frame: a walker meets a wall in the frame it reaches it.
    const double ahead = std::fabs(spd) * w.dir;
    const bool wall = !g.free(*w.mask, w.x + ahead, w.y);
    const bool ledge = !g.pointSolid(w.x + ahead + w.halfWidth * w.dir, w.y + 1);
    if (wall || ledge)
        w.dir = -w.dir;
    return spd;
}

bool stomps(double runnerY, double vSpeed, double enemyY, double enemyHeight) {
    return lt(runnerY - vSpeed, enemyY - enemyHeight / 2);
}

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

Walk Enemy::walk() const {
    return {x, y, dir, hVel, world().services.sprites.get(sprite).width / 2.0, mask()};
}

void Enemy::step() {
    Walk w = walk();
    spd = walkStep(w, G.currHotVel, WorldGround(world()));
    x = w.x, dir = w.dir;
    if (le(x + w.halfWidth * 2, 0))
        destroy();
}

bool Enemy::wantsTouch(const Entity& other) const {
    return world().is<Player>(other);
}

void Enemy::touch(Entity& other) {
    if (destroyed())
        return;
    auto& runner = static_cast<Player&>(other);
    const double height = world().services.sprites.get(sprite).height;
    if (!stomps(runner.y, G.vSpeed, y, height)) {
        G.death = 1; // and again in every frame of contact
        return;
    }
    G.vSpeed = bounced(G.vSpeed, rebote);
    world().services.input.clearHeld();
    runner.motion.fastFalling = 0;
    G.addBonusComboValue = 1;
    if (eq(G.confShaders, 1))
        emitParticles(world(), G.pt_killEnnemies1, runner.x, runner.y - runner.shape().height / 2.0,
                      5);
    playRunEffect(world(), "snd_stomp", 0.8, 1.2, 5, false);
    runner.flashes().add(sprite, imageIndex, x, y, gt(dir, 0) ? -1.0 : 1.0);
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
    if (const char* face = faceOf(sprite))
        c.sprite({.sprite = face,
                  .frame = imageIndex,
                  .x = x,
                  .y = y,
                  .xscale = gt(dir, 0) ? -1.0 : 1.0});
}

namespace {

constexpr auto kFields = fieldTable<Enemy>({
    field<&Enemy::dir>("dir"),
    field<&Enemy::spd>("spd"),
    field<&Enemy::sprite>("sprite"),
    field<&Enemy::ranColHsv>("ranColHsv"),
});

} // namespace

void Enemy::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
