#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

// The touch builds' way out of a run: a tap on the pause image in the top-left
// corner ends the run like a death.
class EndGameButton : public Entity {
public:
    std::string_view kind() const override { return "endGame"; }
    void create() override;
    void step() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    double endGame = 0;
    double yButton = 2;
    double xButton = 0;
    double alphaButtonEndGame = 0.75; // unreported: fixed

private:
    bool pressedInside() const;
};

} // namespace md
