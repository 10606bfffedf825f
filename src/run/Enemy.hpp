#pragma once

#include "platform/runtime/Entity.hpp"
#include "platform/runtime/Ground.hpp"

#include <cmath>
#include <string>

namespace md {

// An enemy's walk as its rules see it; the live enemy and the automatic
// player's look-ahead both step it with walkStep.
struct Walk {
    double x, y;
    double dir;
    double hVel;
    double halfWidth; // of its image
    const Mask* mask;
};

// One frame: the world carries the walker left at `scroll` while it walks at
// hVel; it turns at a wall or a ledge where it is heading. Returns this
// frame's change of x.
double walkStep(Walk& w, double scroll, const Ground& g);

// Where a runner whose feet are at `runnerY`, moving at `vSpeed`, was a frame
// ago decides a stomp: above the enemy's middle.
bool stomps(double runnerY, double vSpeed, double enemyY, double enemyHeight);
// The runner's speed after a stomp.
inline double bounced(double vSpeed, double rebote) {
    return -std::fabs(vSpeed * rebote);
}

// A walking enemy: paces along the ground, turning at walls and ledges, while
// the world carries it left. Landed on from above it dies and bounces the
// runner; any other touch ends the run. The two kinds differ only in the
// direction they start walking.
class Enemy : public Entity {
public:
    explicit Enemy(double startDir)
        : dir(startDir), kind_(startDir > 0 ? "enemie1R" : "enemie1L") {}

    // Fixed when made: a walker that turns keeps its kind.
    std::string_view kind() const override { return kind_; }
    void create() override;
    void step() override;
    bool wantsTouch(const Entity& other) const override;
    void touch(Entity& other) override;
    void endStep() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    // The hue the enemies share while dynamic colours are on.
    static double sharedHue(const World& w);
    // Its walk as it stands now.
    Walk walk() const;

    double hVel = 0.5; // unreported: fixed
    double dir;
    double spd = 0;
    double rebote = 1.1; // unreported: fixed
    std::string sprite;
    // Unreported: picture bookkeeping.
    double imageIndex = 0;
    double imageSpeed = 1.0 / 6;
    double ranColHsv = 0;

private:
    std::string_view kind_;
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
