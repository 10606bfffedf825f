#include "run/ChunkLayer.hpp"

#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Depths.hpp"
#include "shell/Rooms.hpp"

namespace md {

void ChunkLayer::create() {
    switch (role_) {
    case Role::Front:
        depth = depth::kChunkFront;
        break;
    case Role::Floor:
        depth = depth::kChunkFloor;
        break;
    case Role::Back:
        depth = depth::kChunkBack;
        break;
    }
}

void ChunkLayer::draw(Canvas& c) {
    // The menu paints all three layers itself, scaled and under its buttons and
    // panels; the layer entities there only carry their sprites.
    if (nameSprite.empty() || world().room() == rm_menu)
        return;
    const double frame = role_ == Role::Front ? 3 : role_ == Role::Floor ? 1 : 2;
    c.sprite({.sprite = nameSprite, .frame = frame, .x = x, .y = 0});
}

namespace {

constexpr auto kFields = fieldTable<ChunkLayer>({
    field<&ChunkLayer::nameSprite>("nameSprite"),
});

} // namespace

void ChunkLayer::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
