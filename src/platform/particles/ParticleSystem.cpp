/*
 * Keeps particles in one vector in birth order, each naming by index a Stamp: a shared copy of its
 * type with the sprite and gravity worked out once. burst adds particles, beginStep ages and moves
 * them and drops the dead, and draw puts each one's look on the canvas. A stamp counts its
 * particles and can be refilled once it has none; it is never erased singly, since that would
 * shift the indices particles hold. Random values are taken only at birth; later wiggles are sines
 * of age and phase.
 */
#include "platform/particles/ParticleSystem.hpp"

#include "platform/gfx/Canvas.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace md {

namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr float kRadF = std::numbers::pi_v<float> / 180;
// The angle a sway advances per step, so that one full wave takes kWigglePeriod steps.
constexpr float kSwayStep = 2 * std::numbers::pi_v<float> / static_cast<float>(kWigglePeriod);

// Phase offsets so the four swaying quantities of a particle are out of step.
constexpr float kSize = 0, kSpeed = 1, kDirection = 2, kOrientation = 3;

// Single precision is plenty for what a particle shows and halves the cost of
// the sines, of which there can be several per particle and frame.
float sway(double wiggle, float phase, int age, float offset) {
    if (wiggle == 0)
        return 0;
    return static_cast<float>(wiggle) *
           std::sin(phase + offset + static_cast<float>(age) * kSwayStep);
}

// Angles stay within a turn without fmod, which is slow; increments are small.
double wrap(double degrees) {
    // The sign is kept: 370 becomes 10 and -370 becomes -10, so results lie between -360 and 360,
    // not from 0 up.
    if (degrees >= 360 || degrees <= -360)
        return std::fmod(degrees, 360.0);
    return degrees;
}

double lifeFraction(int age, int life) {
    // Runs from 0 at birth to 1 on the last step shown: a life of 5 gives 0, 0.25, 0.5, 0.75 and
    // 1. A life of 1 would divide by zero, so it reads 0.
    return life > 1 ? static_cast<double>(age) / (life - 1) : 0;
}

} // namespace

uint32_t ParticleSystem::stampFor(const ParticleType& t) {
    // The size stands for "no free slot found yet".
    uint32_t free = static_cast<uint32_t>(stamps_.size());
    for (uint32_t i = 0; i < stamps_.size(); ++i) {
        // Only stamps in use are matched. An unused one is filled afresh, even if its old type is
        // equal.
        if (stamps_[i].users > 0 && stamps_[i].type == t)
            return i;
        if (stamps_[i].users == 0 && free == stamps_.size())
            free = i;
    }
    if (free == stamps_.size())
        stamps_.emplace_back();
    Stamp& s = stamps_[free];
    s.type = t;
    s.sprite = &world().services.sprites.get(shapeSprite(t.shape));
    s.gravityX = static_cast<float>(t.gravity.amount * std::cos(t.gravity.direction * kRad));
    // Screen y grows downwards while angles turn counter-clockwise, hence the minus: an amount of
    // 0.1 at 270 degrees gives a gravityY of +0.1, down the screen.
    s.gravityY = static_cast<float>(-t.gravity.amount * std::sin(t.gravity.direction * kRad));
    // The caller must add its users before asking for another stamp, or this slot would count as
    // free.
    s.users = 0;
    return free;
}

void ParticleSystem::burst(const ParticleType& t, double px, double py, int n) {
    if (n <= 0)
        return;
    const uint32_t stamp = stampFor(t);
    stamps_[stamp].users += static_cast<uint32_t>(n);
    RandomStream& r = world().random().visual;
    particles_.reserve(particles_.size() + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Particle p{};
        p.x = static_cast<float>(px), p.y = static_cast<float>(py);
        // The inner max turns a life range whose max is below its min into the single value min.
        // The order of these calls decides which random number each quantity gets, so swapping
        // them changes the look for the same seed.
        p.life = static_cast<int32_t>(r.range(t.life.min, std::max(t.life.min, t.life.max)));
        p.size = static_cast<float>(r.real(t.size.min, t.size.max));
        p.speed = static_cast<float>(r.real(t.speed.min, t.speed.max));
        p.direction = static_cast<float>(r.real(t.direction.min, t.direction.max));
        p.orientation = static_cast<float>(r.real(t.orientation.min, t.orientation.max));
        // One phase per particle, so that particles of one burst do not sway in unison.
        p.phase = static_cast<float>(r.real(0, 2 * std::numbers::pi));
        p.age = 0;
        p.stamp = stamp;
        particles_.push_back(p);
    }
}

void ParticleSystem::advance(Particle& p, const Stamp& s) const {
    const ParticleType& t = s.type;
    // Move with what was drawn this frame, then change for the next.
    const float speed = p.speed + sway(t.speed.wiggle, p.phase, p.age, kSpeed);
    // The sways shift this step's move only. They are not stored in the particle, so they do not
    // build up.
    const float dir = (p.direction + sway(t.direction.wiggle, p.phase, p.age, kDirection)) * kRadF;
    p.x += speed * std::cos(dir);
    p.y -= speed * std::sin(dir);

    // A slowing particle stops at 0 instead of running backwards.
    float base = std::max(0.0f, p.speed + static_cast<float>(t.speed.incr));
    float heading = p.direction + static_cast<float>(t.direction.incr);
    // Gravity is added as a vector and the sum turned back into speed and heading. Speed 3 at 0
    // degrees with gravity 4 downwards gives vx 3 and vy 4, so speed 5 heading about -53 degrees.
    if (t.gravity.amount != 0) {
        const float vx = base * std::cos(heading * kRadF) + s.gravityX;
        const float vy = -base * std::sin(heading * kRadF) + s.gravityY;
        base = std::hypot(vx, vy);
        // A zero vector has no direction, so the heading stays as it was.
        if (base > 0)
            heading = std::atan2(-vy, vx) / kRadF;
    }
    p.speed = base;
    p.direction = static_cast<float>(wrap(heading));
    p.size = static_cast<float>(std::max(0.0, p.size + t.size.incr));
    p.orientation = static_cast<float>(wrap(p.orientation + t.orientation.incr));
    ++p.age;
}

void ParticleSystem::beginStep() {
    // One pass that ages, moves and closes up behind the dead, keeping the
    // birth order that the draw order follows. Where a particle goes is only
    // ever seen: in a game no one watches, particles just age.
    const bool seen = world().services.canvas.keepsCalls();
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        // Works on a copy. kept never passes i, so writing back cannot overwrite a particle not
        // yet read.
        Particle p = particles_[i];
        Stamp& s = stamps_[p.stamp];
        if (p.age + 1 >= p.life) {
            // Each death gives back one of the users that burst added; at 0 the next burst may
            // take the stamp.
            --s.users;
            continue;
        }
        // Both branches add one to the age and neither takes random numbers, so counts and
        // lifetimes are the same whether or not anyone watches.
        if (seen)
            advance(p, s);
        else
            ++p.age;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

ParticleSystem::Look ParticleSystem::look(size_t i) const {
    const Particle& p = particles_[i];
    const ParticleType& t = stamps_[p.stamp].type;
    const double f = lifeFraction(p.age, p.life);
    Look k;
    k.x = p.x, k.y = p.y;
    // A wiggle larger than the size would make it negative, so it stops at 0.
    k.size = std::max(0.0f, p.size + sway(t.size.wiggle, p.phase, p.age, kSize));
    k.direction = p.direction + sway(t.direction.wiggle, p.phase, p.age, kDirection);
    // A particle that follows its motion turns with the swayed direction, the one advance will
    // move it along.
    k.angle = p.orientation + sway(t.orientation.wiggle, p.phase, p.age, kOrientation) +
              (t.followsMotion ? k.direction : 0);
    k.alpha = t.alpha.at(f);
    k.color = t.color.at(f);
    k.age = p.age, k.life = p.life;
    return k;
}

void ParticleSystem::draw(Canvas& c) {
    if (!c.keepsCalls())
        return;
    // The blend is set per particle and put back at the end, so later drawing is not affected.
    const Blend before = c.blend();
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Stamp& s = stamps_[particles_[i].stamp];
        const Look k = look(i);
        c.setBlend(s.type.blend);
        // Width and height are passed halved: a sprite 64 wide at size 0.5 and scale 1 gives 16.
        c.quad(*s.sprite, Quad{static_cast<float>(k.x), static_cast<float>(k.y),
                               static_cast<float>(k.size * s.sprite->width * s.type.scale.x / 2),
                               static_cast<float>(k.size * s.sprite->height * s.type.scale.y / 2),
                               static_cast<float>(k.angle), static_cast<float>(k.alpha), k.color});
    }
    c.setBlend(before);
}

void ParticleSystem::clear() {
    // Both go together, since particles hold indices into stamps_.
    particles_.clear();
    stamps_.clear();
}

namespace {

// The value comes from count() through a function, so there is no second counter to keep in step.
constexpr auto kFields = fieldTable<ParticleSystem>({
    worked<ParticleSystem>("particles",
                           [](const ParticleSystem& p) { return static_cast<double>(p.count()); }),
});

} // namespace

void ParticleSystem::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
