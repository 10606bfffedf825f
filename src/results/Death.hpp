#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

// The run's end. For now it hosts the checks that end a run by falling out of
// the room or being pushed into a wall; the results screen grows from here.
class Death : public Entity {
public:
    std::string_view kind() const override { return "death"; }
    void create() override;
    void step() override;
    void fields(FieldVisitor& v) const override;

    double countTime = 0;
    double ready = 0;
    double timingDeathScreen = 0.3;

private:
    void checkFallAndWall();
};

} // namespace md
