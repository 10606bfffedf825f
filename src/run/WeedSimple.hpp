#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

// A THC pickup: floats where it was placed and scrolls with the world; the
// runner's touch hands its THC to the pending combo.
class WeedSimple : public Entity {
public:
    std::string_view kind() const override { return "weedSimple"; }
    void create() override;
    void step() override;
    bool wantsTouch(const Entity& other) const override;
    void touch(Entity& other) override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    double THCValue = 8;
    double imageRandom = 0;
};

} // namespace md
