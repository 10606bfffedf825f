#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

// The white flash the run opens with, fading out over its first frames.
class FlashGame : public Entity {
public:
    std::string_view kind() const override { return "flash_game"; }
    void create() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    double alphaFlash = 1;
    double velAlphaFlash = 0.1; // unreported: fixed
};

} // namespace md
