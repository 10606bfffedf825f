#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

class Input;

// The input mapper: turns keyboard, pad and (on touch builds) the pointer into
// the up flag control_click_keep and the down flag control_leftSide_keep, and
// picks the one pad the whole game listens to.
class Controls : public Entity {
public:
    std::string_view kind() const override { return "controls"; }
    void create() override;
    void step() override;
    void draw(Canvas& c) override;

    // Sticks only count beyond this, strictly; the gamepad pointer uses it as the
    // pads' dead zone.
    static constexpr double kStickThreshold = 0.11;

private:
    void selectPad();
    bool upHeld(const Input& in, int pad) const;
    bool downHeld(const Input& in, int pad) const;
    // -1 left half, 1 right half, 0 on the middle line or not pressed.
    int touchSide(const Input& in) const;
};

} // namespace md
