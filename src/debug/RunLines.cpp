/*
 * Feeds a debug display for a run with two fixed tables of labelled values. An entry holds a
 * function rather than a value, so the text is made when that function is called and shows the
 * state of that moment. The functions read from two places, the RunSeen passed in (player,
 * backdrop, world) and the shared globals in G. The tables stay private to this file and leave it
 * as read-only spans through the two functions at the end.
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

// The array's size is deduced from the list, so a line can be added or removed without changing a
// count. Lambdas with an unnamed parameter read G alone. The percentage line scales currLength by
// MaxLengthBar: 30 out of 120 gives 100 * 30 / 120, shown as 25%.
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
    L{1, "currentTHC: ", [](R) { return num(G.currentTHC); }},
    L{2, "Distance: ", [](R) { return num(G.runDistance) + "px"; }},
    L{2, "THC: ", [](R) { return num(G.runTHC); }},
    L{2, "Time: ", [](R) { return G.showRunTimeM + ":" + G.showRunTimeS + ":" + G.showRunTimeDS; }},
    L{3, "control_up: ", [](R) { return num(G.control_up); }},
    L{3, "control_down: ", [](R) { return num(G.control_down); }},
    L{3, "control_right: ", [](R) { return num(G.control_right); }},
    L{3, "control_left: ", [](R) { return num(G.control_left); }},
    L{3, "control_click: ", [](R) { return num(G.control_click); }},
    L{3, "control_click_keep: ", [](R) { return num(G.control_click_keep); }},
    L{4, "Last chunk created: ", [](R) { return num(G.lastChunkCreated); }},
    L{4, "Total instances: ", [](R r) { return num(double(r.world.liveCount())); }},
    L{5,
      "position_sprite_bg_final1: ", [](R r) { return rounded(r.bg.position_sprite_bg_final1); }},
    L{5,
      "position_sprite_bg_final2: ", [](R r) { return rounded(r.bg.position_sprite_bg_final2); }},
    L{6, "toAddTHC: ", [](R) { return num(G.toAddTHC); }},
    L{6, "timeCombo: ", [](R r) { return num(r.player.meter.timeCombo); }},
    L{6, "combo: ", [](R r) { return num(r.player.meter.combo); }},
    L{6, "comboValue: ", [](R r) { return num(r.player.meter.comboValue); }},
    L{6, "bonusCombo: ", [](R r) { return num(r.player.meter.bonusCombo); }},
    L{6, "bonusComboValue: ", [](R r) { return num(r.player.meter.bonusComboValue); }},
    L{6, "combosValues: ", [](R r) { return num(r.player.meter.combosValues); }},
    L{6, "finalAddTHC: ", [](R r) { return num(r.player.meter.finalAddTHC); }},
    L{7, "Curr Percentage: ",
      [](R r) { return num(100 * r.player.meter.currLength / r.player.meter.MaxLengthBar) + "%"; }},
    L{7, "volMus1: ", [](R) { return num(G.volMus1); }},
    L{7, "volMus2: ", [](R) { return num(G.volMus2); }},
    L{7, "volMus3: ", [](R) { return num(G.volMus3); }},
    L{8, "mouse x: ", [](R r) { return num(r.world.pointerRoomX()); }},
    L{8, "mouse y: ", [](R r) { return num(r.world.pointerRoomY()); }},
};

// The hue speeds mean something only once the colours cycle.
bool cycling(R r) {
    // Bg::blendIn sets a sync value to 1 when its layer has arrived, so above 0.5 means set. The
    // last test matters for one draw: when the third layer arrives debugVelCol is still 0 and no
    // speed has been worked out, and the next draw sets it to 1 and fills in the speeds.
    return gt(r.bg.finalSync, 0.5) && gt(r.bg.middleSync, 0.5) && gt(r.bg.frontSync, 0.5) &&
           eq(r.bg.debugVelCol, 1);
}

// The nine colour components carry no condition, while the last five entries name cycling as
// theirs. One of those five has a null function, so code that walks the table must test the
// pointer before calling it.
const std::array kLeft{
    L{1, "run_col_spr_bgfinal1: ", [](R r) { return num(r.bg.run_col_spr_bgfinal1); }},
    L{1, "run_col_spr_bgfinal2: ", [](R r) { return num(r.bg.run_col_spr_bgfinal2); }},
    L{1, "run_col_spr_bgfinal3: ", [](R r) { return num(r.bg.run_col_spr_bgfinal3); }},
    L{2, "run_col_spr_bgmiddle1: ", [](R r) { return num(r.bg.run_col_spr_bgmiddle1); }},
    L{2, "run_col_spr_bgmiddle2: ", [](R r) { return num(r.bg.run_col_spr_bgmiddle2); }},
    L{2, "run_col_spr_bgmiddle3: ", [](R r) { return num(r.bg.run_col_spr_bgmiddle3); }},
    L{3, "run_col_spr_bgfront1: ", [](R r) { return num(r.bg.run_col_spr_bgfront1); }},
    L{3, "run_col_spr_bgfront2: ", [](R r) { return num(r.bg.run_col_spr_bgfront2); }},
    L{3, "run_col_spr_bgfront3: ", [](R r) { return num(r.bg.run_col_spr_bgfront3); }},
    L{5, "currTHCSoft: ", [](R r) { return num(r.bg.currTHCSoft); }, cycling},
    L{5, "", nullptr, cycling},
    L{5, "velColFin: ", [](R r) { return num(r.bg.velColFin); }, cycling},
    L{5, "velColMid: ", [](R r) { return num(r.bg.velColMid); }, cycling},
    L{5, "velColFro: ", [](R r) { return num(r.bg.velColFro); }, cycling},
};

} // namespace

// The span refers to kRight itself, which has static storage, so it stays valid after the return
// and the caller owns nothing.
std::span<const DebugLine<RunSeen>> runRightLines() {
    return kRight;
}
std::span<const DebugLine<RunSeen>> runLeftLines() {
    return kLeft;
}

} // namespace md
