/*
 * Holds the one record of game-wide values, puts it back to its starting state and lists it field
 * by field for a visitor. All of this works on the same kind of record: the game reads and writes
 * G directly, resetGlobals() replaces its contents, and visit() only reads. The listing is written
 * out by hand, so a field added to the struct stays out of it until a line is added here too.
 */
#include "shell/Globals.hpp"

#include "platform/runtime/Entity.hpp"

#include <cstdio>

namespace md {

// Another file's static initialisers cannot count on this object being built yet, since the order
// between files is not fixed by the language.
Globals G;

// Assigns over the same object, so references to G and its fields stay valid. Settings go back to
// the struct's initialisers as well: musicLvl returns to 0.6 and gpNum to -1 whatever was loaded
// or chosen, so readConfiguration() must run again if the saved settings are to count. Handles
// such as ps become -1, but nothing they stood for is released here.
void resetGlobals() {
    G = Globals{};
}

namespace {
// Pads each channel to two lower-case digits, so the text has a fixed width: red 255, green 128
// and blue 0 give #ff8000.
std::string hex(Rgb c) {
    // Room for the # sign, six digits and the closing zero byte, which is exactly 8 when each
    // channel lies in 0 to 255. snprintf cuts longer text off at the buffer's end.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}
} // namespace

// The name is a plain string beside the member, and the compiler does not compare the two. When a
// line is copied or a field renamed, both have to be changed, or a value is reported under another
// field's name.
void Globals::visit(FieldVisitor& v) const {
    v.field("OS", OS);
    v.field("OS_Lang", OS_Lang);
    v.field("ich_diag", ich_diag);
    v.field("checkUpdate", checkUpdate);
    v.field("showUpdateMessage", showUpdateMessage);
    v.field("fullscreen", fullscreen);
    v.field("wdisplay", wdisplay);
    v.field("hdisplay", hdisplay);
    v.field("goRight_Key", goRight_Key);
    v.field("goLeft_Key", goLeft_Key);
    v.field("goUp_Key", goUp_Key);
    v.field("goDown_Key", goDown_Key);
    v.field("sprint_Key", sprint_Key);
    v.field("jump_Key", jump_Key);
    v.field("basAtt_Key", basAtt_Key);
    v.field("spin_Key", spin_Key);
    v.field("vDash_Key", vDash_Key);
    v.field("hDash_Key", hDash_Key);
    v.field("action1_Key", action1_Key);
    v.field("action2_Key", action2_Key);
    v.field("endRun_Key", endRun_Key);
    v.field("musicLvl", musicLvl);
    v.field("FXsoundsLvl", FXsoundsLvl);
    v.field("lang", lang);
    v.field("confShaders", confShaders);
    v.field("confDinColors", confDinColors);
    // The visitor sees -1 until Controls has chosen a pad, and the slot number after that.
    v.field("gpNum", gpNum);
    v.field("volMus1", volMus1);
    v.field("volMus2", volMus2);
    v.field("volMus3", volMus3);
    v.field("colMasMus", colMasMus);
    v.field("showDebugInfo", showDebugInfo);
    v.field("text_PLAY", text_PLAY);
    v.field("text_MUSIC", text_MUSIC);
    v.field("text_SOUND_EFFECTS", text_SOUND_EFFECTS);
    v.field("text_LANGUAGE", text_LANGUAGE);
    v.field("text_EFFECTS", text_EFFECTS);
    v.field("text_Shaders", text_Shaders);
    v.field("text_Dinamic_Colors", text_Dinamic_Colors);
    v.field("text_CREDITS", text_CREDITS);
    v.field("text_RECORDS", text_RECORDS);
    v.field("text_TOTAL", text_TOTAL);
    v.field("text_Distance", text_Distance);
    v.field("text_THC", text_THC);
    v.field("text_Time", text_Time);
    v.field("text_newVersionAvaliable", text_newVersionAvaliable);
    v.field("text_uploadedOn", text_uploadedOn);
    v.field("text_downloadIt", text_downloadIt);
    v.field("text_yes", text_yes);
    v.field("text_no", text_no);
    v.field("text_JumpTuto", text_JumpTuto);
    v.field("text_SlideTuto", text_SlideTuto);
    v.field("text_FastFallTuto", text_FastFallTuto);
    v.field("text_SlowFallTuto", text_SlowFallTuto);
    v.field("menuScale", menuScale);
    v.field("savedDistanceRecord", savedDistanceRecord);
    v.field("savedTimeRecord", savedTimeRecord);
    v.field("savedTHCRecord", savedTHCRecord);
    v.field("savedDistanceTotal", savedDistanceTotal);
    v.field("savedTimeTotal", savedTimeTotal);
    v.field("savedTHCTotal", savedTHCTotal);
    // Rgb values go through hex() and reach the visitor as text. The numbered colour fields below
    // are doubles and are passed as numbers, so the two groups look different in the listing.
    v.field("ColorBgFinalNotSelOptCol", hex(ColorBgFinalNotSelOptCol));
    v.field("col_spr_bgmiddle1", col_spr_bgmiddle1);
    v.field("col_spr_bgmiddle2", col_spr_bgmiddle2);
    v.field("col_spr_bgmiddle3", col_spr_bgmiddle3);
    v.field("col_spr_bgfront1", col_spr_bgfront1);
    v.field("col_spr_bgfront2", col_spr_bgfront2);
    v.field("col_spr_bgfront3", col_spr_bgfront3);
    v.field("col_spr_bgmiddle", hex(col_spr_bgmiddle));
    v.field("col_spr_bgfront", hex(col_spr_bgfront));
    v.field("col_spr_bgfinal", hex(col_spr_bgfinal));
    v.field("currentLastVersion", currentLastVersion);
    v.field("nameLastVersion", nameLastVersion);
    v.field("dateLastVersion", dateLastVersion);
    v.field("initHorVel", initHorVel);
    v.field("currHotVel", currHotVel);
    v.field("createNewChunk", createNewChunk);
    v.field("lastChunkCreated", lastChunkCreated);
    v.field("lastChunkCreatedType", lastChunkCreatedType);
    v.field("runDistance", runDistance);
    v.field("runTHC", runTHC);
    v.field("runTimeM", runTimeM);
    v.field("runTimeS", runTimeS);
    v.field("runTimeDS", runTimeDS);
    // These three are strings, separate from the three numbers above. Both sets are listed as they
    // stand, and nothing here brings them into step.
    v.field("showRunTimeM", showRunTimeM);
    v.field("showRunTimeS", showRunTimeS);
    v.field("showRunTimeDS", showRunTimeDS);
    v.field("phaseSoft", phaseSoft);
    v.field("phaseNormal", phaseNormal);
    v.field("phaseHard", phaseHard);
    v.field("death", death);
    // From here to Particle10 the values are handles, so the visitor learns whether one is set,
    // not what the particle system holds.
    v.field("ps", ps);
    v.field("pt_slide", pt_slide);
    v.field("pt_slowFall", pt_slowFall);
    v.field("pt_weedUP1", pt_weedUP1);
    v.field("pt_killEnnemies1", pt_killEnnemies1);
    v.field("pt_smoke", pt_smoke);
    v.field("Particle1", Particle1);
    v.field("Particle2", Particle2);
    v.field("Particle3", Particle3);
    v.field("Particle4", Particle4);
    v.field("Particle5", Particle5);
    v.field("Particle6", Particle6);
    v.field("Particle7", Particle7);
    v.field("Particle8", Particle8);
    v.field("Particle9", Particle9);
    v.field("Particle10", Particle10);
    v.field("vSpeed", vSpeed);
    v.field("currentTHC", currentTHC);
    v.field("toAddTHC", toAddTHC);
    v.field("addBonusComboValue", addBonusComboValue);
    v.field("control_up", control_up);
    v.field("control_down", control_down);
    v.field("control_left", control_left);
    v.field("control_right", control_right);
    v.field("control_click", control_click);
    // Controls rewrites this flag each step, so what is listed is the input as of its last step.
    v.field("control_click_keep", control_click_keep);
    v.field("control_click_keep_up", control_click_keep_up);
    v.field("control_leftSide_keep", control_leftSide_keep);
    v.field("solidInPlayerTop", solidInPlayerTop);
    v.field("solidInPlayerBot", solidInPlayerBot);
    v.field("solidInPlayerBelowPlatform", solidInPlayerBelowPlatform);
    v.field("solidInPlayerBelowPlatformPlusVSpeed", solidInPlayerBelowPlatformPlusVSpeed);
    v.field("solidInBottomLine", solidInBottomLine);
    v.field("solidInVSpeed", solidInVSpeed);
    v.field("solidInfrontTop", solidInfrontTop);
    v.field("solidInfrontTopMiddle", solidInfrontTopMiddle);
    v.field("solidInfrontMiddle", solidInfrontMiddle);
    v.field("solidInfrontMiddleBottom", solidInfrontMiddleBottom);
    v.field("solidInfrontBottom", solidInfrontBottom);
    v.field("solidInfrontSlideTop", solidInfrontSlideTop);
    v.field("solidInfrontSlideBottom", solidInfrontSlideBottom);
    v.field("solidvSpeedLine", solidvSpeedLine);
}

} // namespace md
