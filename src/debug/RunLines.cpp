/*
 * Holds the two overlay tables for a run: the right-hand one mixes the runner, the globals and the
 * scroll positions, the left-hand one follows the backdrop's colours. A row computes its text from
 * the run or names a field that the runner, the backdrop or the globals report. The tables hold
 * functions and names, not values, so each drawing shows the state of that moment.
 */
#include "debug/DebugTables.hpp"
#include "fx/Backgrounds.hpp"
#include "platform/Compare.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "shell/Globals.hpp"

#include <array>

namespace md {
namespace {

using L = DebugLine<RunSeen>;
using R = const RunSeen&;

// This and bg choose who reports a row's field; a row without either is looked up among the
// globals.
const Entity* player(R r) {
    return &r.player;
}
const Entity* bg(R r) {
    return &r.bg;
}

// A field the runner, the backdrop or (with neither) the globals report.
constexpr L reported(int group, std::string_view name, const Entity* (*of)(R) = nullptr,
                     bool (*shown)(R) = nullptr, std::string (*format)(double) = nullptr) {
    return reportedLine<RunSeen>(group, name, of, shown, format);
}

// A name given to reported must match the one its owner passes to the visitor, letter for letter;
// a misspelt one still compiles and shows as not reported. Curr Percentage is the filled share of
// the bar: a currLength of 30 with a MaxLengthBar of 120 gives 25%.
const std::array kRight{
    L{1, "Player position: ", [](R r) { return rounded(r.player.y); }},
    L{1, "Jumping: ", [](R r) { return num(r.player.motion.jump); }},
    L{1, "Vertical Speed: ", [](R) { return num(G.vSpeed); }},
    L{1, "Gravity: ", [](R r) { return num(r.player.motion.grav); }},
    L{1, "Horizontal Velocity: ", [](R) { return num(G.currHotVel); }},
    L{1, "Current Gravity: ", [](R r) { return num(r.player.motion.varGrav); }},
    L{1, "Juump: ", [](R r) { return num(r.player.motion.jump); }},
    L{1, "Slow Falling: ", [](R r) { return num(r.player.motion.slowFalling); }},
    L{1, "Slide: ", [](R r) { return num(r.player.motion.slide); }},
    L{1, "Fast Falling: ", [](R r) { return num(r.player.motion.fastFalling); }},
    reported(1, "currentTHC"),
    L{2, "Distance: ", [](R) { return num(G.runDistance) + "px"; }},
    L{2, "THC: ", [](R) { return num(G.runTHC); }},
    L{2, "Time: ", [](R) { return G.showRunTimeM + ":" + G.showRunTimeS + ":" + G.showRunTimeDS; }},
    reported(3, "control_up"),
    reported(3, "control_down"),
    reported(3, "control_right"),
    reported(3, "control_left"),
    reported(3, "control_click"),
    reported(3, "control_click_keep"),
    L{4, "Last chunk created: ", [](R) { return num(G.lastChunkCreated); }},
    L{4, "Total instances: ", [](R r) { return num(double(r.world.liveCount())); }},
    reported(5, "position_sprite_bg_final1", bg, nullptr, rounded),
    reported(5, "position_sprite_bg_final2", bg, nullptr, rounded),
    reported(6, "toAddTHC"),
    reported(6, "timeCombo", player),
    reported(6, "combo", player),
    reported(6, "comboValue", player),
    reported(6, "bonusCombo", player),
    L{6, "bonusComboValue: ", [](R r) { return num(r.player.meter.bonusComboValue); }},
    reported(6, "combosValues", player),
    reported(6, "finalAddTHC", player),
    L{7, "Curr Percentage: ",
      [](R r) { return num(100 * r.player.meter.currLength / r.player.meter.MaxLengthBar) + "%"; }},
    reported(7, "volMus1"),
    reported(7, "volMus2"),
    reported(7, "volMus3"),
    L{8, "mouse x: ", [](R r) { return num(r.world.pointerRoomX()); }},
    L{8, "mouse y: ", [](R r) { return num(r.world.pointerRoomY()); }},
};

// The hue speeds mean something only once the colours cycle.
bool cycling(R r) {
    // Bg sets debugVelCol in the pass that computes the speeds, which comes one draw after the
    // last of the three flags is set. Testing it as well keeps the rows hidden until there is a
    // speed to show.
    return gt(r.bg.finalSync, 0.5) && gt(r.bg.middleSync, 0.5) && gt(r.bg.frontSync, 0.5) &&
           eq(r.bg.debugVelCol, 1);
}

// No row uses group 4, so the gap before group 5 is wider: 12 + 2 * 25 = 62 pixels in the small
// layout. The row with an empty label and no value puts a blank line under currTHCSoft; it shares
// the cycling test, so the whole group appears at once.
const std::array kLeft{
    reported(1, "run_col_spr_bgfinal1", bg),
    reported(1, "run_col_spr_bgfinal2", bg),
    reported(1, "run_col_spr_bgfinal3", bg),
    reported(2, "run_col_spr_bgmiddle1", bg),
    reported(2, "run_col_spr_bgmiddle2", bg),
    reported(2, "run_col_spr_bgmiddle3", bg),
    reported(3, "run_col_spr_bgfront1", bg),
    reported(3, "run_col_spr_bgfront2", bg),
    reported(3, "run_col_spr_bgfront3", bg),
    reported(5, "currTHCSoft", bg, cycling),
    L{5, "", nullptr, cycling},
    reported(5, "velColFin", bg, cycling),
    reported(5, "velColMid", bg, cycling),
    reported(5, "velColFro", bg, cycling),
};

} // namespace

std::span<const DebugLine<RunSeen>> runRightLines() {
    return kRight;
}
std::span<const DebugLine<RunSeen>> runLeftLines() {
    return kLeft;
}

} // namespace md
