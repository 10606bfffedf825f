#pragma once

namespace md {

class World;

// Registers the three rooms with their controllers.
void defineRooms(World& world);

} // namespace md
