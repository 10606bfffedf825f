#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

// Lets a pad steer the system pointer in the menu: either stick moves it, both
// add up, and while they rest it follows the mouse. The menu's pad presses then
// act where it stands. (x, y) is the pointer in window pixels.
class MouseGP : public Entity {
public:
    std::string_view kind() const override { return "mouseGP"; }
    void create() override;
    void step() override;
    void fields(FieldVisitor& v) const override;

    double deadzone = 0.11;
    double mouse_speed = 15; // window pixels a frame at full deflection
};

} // namespace md
