/*
 * Holds the table for the menu's right-hand overlay column. A row pairs a label with a function
 * that reads its value at drawing time, names a reported field, or is a fixed text.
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

const Entity* menu(M m) {
    return &m.menu;
}

// A field the menu or (without it) the globals report.
constexpr L reported(int group, std::string_view name, const Entity* (*of)(M) = nullptr) {
    return reportedLine<MenuSeen>(group, name, of);
}

const std::array kRight{
    L{1, "Subimage Animation: ", [](M m) { return rounded(m.menu.start.subimg); }},
    reported(2, "showConfig", menu),
    reported(2, "mouseOnConfigMenu", menu),
    reported(3, "showStatsMenu", menu),
    reported(3, "mouseOnStatsMenu", menu),
    L{4, "Mouse position: ",
      [](M m) { return num(m.world.pointerRoomX()) + "x" + num(m.world.pointerRoomY()); }},
    L{4, "Colour: ", [](M m) { return num(m.menu.pointer.colorMouse_1); }},
    L{4,
      "Time to change colour: ", [](M m) { return rounded(m.menu.pointer.countDownToRandomColor); },
      [](M) { return eq(G.confDinColors, 0); }},
    L{5, "Calc: ", [](M m) { return num(1 / (60 * m.menu.incVolIniGame) * G.volMus1); }},
    reported(5, "volMus1"),
    reported(5, "volMus2"),
    reported(5, "volMus3"),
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
