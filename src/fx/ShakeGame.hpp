#pragma once

#include "platform/gfx/View.hpp"
#include "platform/runtime/Entity.hpp"

namespace md {

// The jolt that greets the results screen: the view slips right and up and
// zooms in a little, trembles, and after ten frames is put back exactly as it
// was found.
class ShakeGame : public Entity {
public:
    std::string_view kind() const override { return "shakeGame"; }
    void create() override;
    void timer(int n) override;
    void step() override;
    void fields(FieldVisitor& v) const override;

    static constexpr int kFrames = 10;
    double shakeEffect = 1.5;
    // The view as it was on creation.
    View recordedView;

private:
    void shiftView(double jitterX, double jitterY);
};

} // namespace md
