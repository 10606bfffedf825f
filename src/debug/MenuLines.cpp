/*
 * Lists the menu's own overlay lines, read from the live RoomMenu, the world and the globals each
 * time the column is drawn. Groups start at 1 because the shared speed and display lines, drawn
 * first by the same pen, take group 0.
 */
#include "debug/DebugTables.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/runtime/World.hpp"
#include "platform/window/Window.hpp"
#include "shell/Globals.hpp"

#include <array>

namespace md {
namespace {

using L = DebugLine<MenuSeen>;
using M = const MenuSeen&;

// The menu has no pointer of its own yet; until it does, its fields read 0.
std::string notInMenuYet(M) {
    return num(0);
}

// Order matters: lines are stacked as listed, and the group number adds extra space above. The
// colour timer line is shown while confDinColors is 0; otherwise the lines after it move up by
// one. Calc divides volMus1 by 60 times incVolIniGame, so 0.6 with 0.5 gives 0.6 / 30 = 0.02.
const std::array kRight{
    L{1, "Subimage Animation: ", [](M m) { return rounded(m.menu.start.subimg); }},
    L{2, "showConfig: ", [](M m) { return num(m.menu.config.showConfig); }},
    L{2, "mouseOnConfigMenu: ", [](M m) { return num(m.menu.config.mouseOnConfigMenu); }},
    L{3, "showStatsMenu: ", [](M m) { return num(m.menu.stats.showStatsMenu); }},
    L{3, "mouseOnStatsMenu: ", [](M m) { return num(m.menu.stats.mouseOnStatsMenu); }},
    L{4, "Mouse position: ",
      [](M m) { return num(m.world.pointerRoomX()) + "x" + num(m.world.pointerRoomY()); }},
    L{4, "Colour: ", notInMenuYet},
    L{4, "Time to change colour: ", notInMenuYet, [](M) { return eq(G.confDinColors, 0); }},
    L{5, "Calc: ", [](M m) { return num(1 / (60 * m.menu.incVolIniGame) * G.volMus1); }},
    L{5, "volMus1: ", [](M) { return num(G.volMus1); }},
    L{5, "volMus2: ", [](M) { return num(G.volMus2); }},
    L{5, "volMus3: ", [](M) { return num(G.volMus3); }},
    L{6, "OS: ", [](M) { return num(static_cast<int>(currentOs())); }},
    L{6, "Simulated OS: 0"},
    L{6, "OS Lang: ", [](M) { return preferredLanguage(); }},
    L{6, "Game Lang: ", [](M) { return G.lang; }},
    L{7, "Scale Buttons: ", [](M m) { return num(m.menu.buttons.scaleButtonsMenu); }},
};

} // namespace

std::span<const DebugLine<MenuSeen>> menuRightLines() {
    return kRight;
}

} // namespace md
