#pragma once

#include "platform/runtime/Entity.hpp"

#include <string>

namespace md {

// A walking enemy: paces along the ground, turning at walls and ledges, while
// the world carries it left. Landed on from above it dies and bounces the
// runner; any other touch ends the run. The two kinds differ only in the
// direction they start walking.
class Enemy : public Entity {
public:
    explicit Enemy(double startDir) : dir(startDir) {}

    std::string_view kind() const override { return dir > 0 ? "enemie1R" : "enemie1L"; }
    void create() override;
    void step() override;
    bool wantsTouch(const Entity& other) const override;
    void touch(Entity& other) override;
    void endStep() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    // The hue the enemies share while dynamic colours are on.
    static double sharedHue(const World& w);

    double hVel = 0.5;
    double dir;
    double spd = 0;
    double rebote = 1.1;
    std::string sprite;
    double imageIndex = 0;
    double imageSpeed = 1.0 / 6;
    double ranColHsv = 0;
};

class Enemie1R : public Enemy {
public:
    Enemie1R() : Enemy(1) {}
};

class Enemie1L : public Enemy {
public:
    Enemie1L() : Enemy(-1) {}
};

} // namespace md
