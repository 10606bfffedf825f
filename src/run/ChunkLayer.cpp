#include "run/ChunkLayer.hpp"

#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"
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
    if (nameSprite.empty())
        return;
    // In the menu only the front layer draws itself; the menu paints its own
    // scaled copies of the floor and the back.
    const bool inMenu = world().room() == rm_menu;
    if (inMenu && role_ != Role::Front)
        return;
    const double frame = role_ == Role::Front ? 3 : role_ == Role::Floor ? 1 : 2;
    double scale = 1;
    // The menu shows the opening scene blown up; only the front layer draws itself so.
    if (role_ == Role::Front && kindName_ == "chunk_0_front" && inMenu) {
        scale = G.menuScale;
        c.setGrid(true);
    }
    c.sprite(
        {.sprite = nameSprite, .frame = frame, .x = x, .y = 0, .xscale = scale, .yscale = scale});
}

void ChunkLayer::fields(FieldVisitor& v) const {
    v.field("nameSprite", nameSprite);
}

} // namespace md
