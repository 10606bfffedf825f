#pragma once

namespace md {

class World;

enum Room : int { rm_start, rm_menu, rm_game };

// Run room: wide enough that after the opening pan the view's right edge
// (61 + 192) still lies inside it, since new chunks appear at its right edge.
inline constexpr double kRunRoomWidth = 256;
inline constexpr double kRunRoomHeight = 108;
inline constexpr double kRunViewWidth = 192;
inline constexpr double kRunViewHeight = 108;
inline constexpr double kMenuViewWidth = 640;
inline constexpr double kMenuViewHeight = 360;

// Registers the three rooms with their controllers.
void defineRooms(World& world);

} // namespace md
