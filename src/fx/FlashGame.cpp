#include "fx/FlashGame.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/Fields.hpp"
#include "shell/Depths.hpp"

#include <algorithm>

namespace md {

void FlashGame::create() {
    depth = depth::kFlash;
    alphaFlash = 1;
}

void FlashGame::draw(Canvas& c) {
    // The fade comes first, so the full-white value itself is never seen:
    // 0.9 down to 0.1, then 0 for the frame that ends it.
    if (gt(alphaFlash, 0))
        alphaFlash -= velAlphaFlash;
    else
        destroy();
    c.setBlend(Blend::Additive);
    c.sprite({.sprite = "spr_flash", .alpha = std::max(alphaFlash, 0.0)});
    c.setBlend(Blend::Normal);
}

namespace {

constexpr auto kFields = fieldTable<FlashGame>({
    field<&FlashGame::alphaFlash>("alphaFlash"),
});

} // namespace

void FlashGame::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
