#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

// The menu's camera jitter during the start of a run. It jitters around the
// origin, wherever the view stood, and leaves it at (0, 0).
class Shake : public Entity {
public:
    std::string_view kind() const override { return "shake"; }
    void create() override;
    void timer(int n) override;
    void step() override;

    static constexpr int kFrames = 30;
    double shakeRange = 2; // unreported: fixed
};

} // namespace md
