#pragma once

namespace md {

class World;

// Over every room, at the foot of the window: the notice of this frame, if any.
void drawNotice(World& world);

} // namespace md
