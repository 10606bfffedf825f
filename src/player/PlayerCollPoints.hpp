#pragma once

#include "platform/runtime/Entity.hpp"
#include "player/FrontProbes.hpp"

namespace md {

class Player;

// Points around the runner tested against the ground once a frame, in the draw
// phase; the front ones decide whether the runner has run into a wall.
class PlayerCollPoints : public Entity {
public:
    std::string_view kind() const override { return "player_collPoints"; }
    void create() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    double maxPlatformSize = 5;

    // The seven front flags summed: two or more means a wall.
    static double frontSum();

private:
    bool blocked(double px, double py) const;
    void marker(Canvas& c, double px, double py, bool isBlocked, bool front) const;
    RunnerShapes shapes_; // the masks' sizes, read from the sprites once
};

} // namespace md
