#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

// The player's distance record on the course: stands on the ground ahead
// where the record lies, always in sight, scrolls with the world and bursts
// once as the runner goes past it.
class DisRecord : public Entity {
public:
    std::string_view kind() const override { return "disRecord"; }
    void create() override;
    void step() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    double avoidLoop = 0;
    double stopWhile = 0;
    double emitePar = 1;

private:
    void settle();
    bool terrainKnownAt(double cx) const;
    double restAt(double cx) const;
    void burstOnPassing();

    double imageIndex = 0;
};

} // namespace md
