/*
 * Supplies the speed and display lines shared by the game and menu overlays. The tables are
 * static, so the spans handed out stay valid while the program runs.
 */
#include "debug/Debug.hpp"
#include "debug/DebugTables.hpp"
#include "platform/runtime/World.hpp"
#include "platform/window/Window.hpp"
#include "shell/Globals.hpp"

#include <array>

namespace md {
namespace {

using L = DebugLine<DebugFrame>;
using F = const DebugFrame&;

DisplayInfo display(F f) {
    return f.world.services.window.display();
}

// The second line has no value function and prints its label alone.
const std::array kSpeed{
    L{0, "Room velocity: ", [](F f) { return rounded(f.world.roomSpeed()); }},
    L{0, "F7 to decrease - F8 to increase"},
};

// The cast keeps the aspect fractional: 1920 by 1080 gives about 1.78. The size turns inches into
// centimetres, so 24 in becomes 60.96 cm.
const std::array kDisplay{
    L{0, "Real FPS: ", [](F f) { return rounded(f.world.fpsReal); }},
    L{0, "FPS: ", [](F f) { return rounded(f.debug.sampledFps); }},
    L{0, "Resolution: ", [](F f) { return num(display(f).width) + "x" + num(display(f).height); }},
    L{0, "Aspect: ", [](F f) { return num(double(display(f).width) / display(f).height); }},
    L{0, "Size: ", [](F) { return num(G.ich_diag) + "in  -  " + num(G.ich_diag * 2.54) + "cm"; }},
};

} // namespace

std::span<const DebugLine<DebugFrame>> speedLines() {
    return kSpeed;
}
std::span<const DebugLine<DebugFrame>> displayLines() {
    return kDisplay;
}

} // namespace md
