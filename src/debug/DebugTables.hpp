#pragma once

#include "debug/DebugColumn.hpp"

namespace md {

class World;
class Debug;
class Player;
class Bg;
class RoomMenu;

// What every column may read.
struct DebugFrame {
    const World& world;
    const Debug& debug;
};
struct RunSeen : DebugFrame {
    const Player& player;
    const Bg& bg;
};
struct MenuSeen : DebugFrame {
    const RoomMenu& menu;
};

// Group 0 of both right columns, in two parts: the frame-rate keys are read
// between them.
std::span<const DebugLine<DebugFrame>> speedLines();
std::span<const DebugLine<DebugFrame>> displayLines();

std::span<const DebugLine<RunSeen>> runRightLines();
std::span<const DebugLine<RunSeen>> runLeftLines();
std::span<const DebugLine<MenuSeen>> menuRightLines();

} // namespace md
