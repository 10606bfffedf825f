#pragma once

#include "platform/gfx/Color.hpp"

#include <span>
#include <string>

namespace md {

class FieldVisitor;
template <class T> struct Field;

// The one record of game-wide values. Every kind reads and writes it directly;
// the game has one thread. Numbers are doubles, flags 0 or 1. Every field is
// reported: a new one goes in the table in Globals.cpp too, in the same place,
// or the build stops.
struct Globals {
    // Fields put back to their start values together.
    enum Group : int {
        Ungrouped,
        RunStart, // the scoring and the chunk bookkeeping, when a run starts
        Probes,   // the runner's collision probes, when they are made
    };

    // Start-up and settings
    double OS = 0;
    std::string OS_Lang = "en";
    double ich_diag = 0;
    double checkUpdate = 0;
    double showUpdateMessage = 0;
    double fullscreen = 0;
    // 0 is below the smallest side windowRequest() accepts, so it gives the display's size while
    // these are unset.
    double wdisplay = 0, hdisplay = 0;
    // Virtual-key numbers of desktop game tools, so controls.ini files from
    // earlier builds read the same; a code missing from the file is the one here.
    double goRight_Key = 39, goLeft_Key = 37, goUp_Key = 38, goDown_Key = 40;
    double sprint_Key = 160, jump_Key = 32, basAtt_Key = 87, spin_Key = 65;
    double vDash_Key = 83, hDash_Key = 68, action1_Key = 69, action2_Key = 70;
    double endRun_Key = 27; // not in the original file: the run's end key, Escape
    double musicLvl = 0.6;
    double FXsoundsLvl = 1;
    std::string lang = "en";
    double confShaders = 1;
    double confDinColors = 1;
    // -1 means no pad is chosen yet, and Controls looks for one only while this value stands.
    double gpNum = -1;
    double volMus1 = 0, volMus2 = 0, volMus3 = 0;
    double colMasMus = 0;
    double showDebugInfo = 0;

    // Text keys
    std::string text_PLAY, text_MUSIC, text_SOUND_EFFECTS, text_LANGUAGE, text_EFFECTS;
    std::string text_Shaders, text_Dinamic_Colors, text_CREDITS, text_RECORDS, text_TOTAL;
    std::string text_Distance, text_THC, text_Time;
    std::string text_newVersionAvaliable, text_uploadedOn, text_downloadIt, text_yes, text_no;
    std::string text_JumpTuto, text_SlideTuto, text_FastFallTuto, text_SlowFallTuto;

    // Menu
    double menuScale = 10.0 / 3.0;
    double savedDistanceRecord = 0, savedTimeRecord = 0, savedTHCRecord = 0;
    double savedDistanceTotal = 0, savedTimeTotal = 0, savedTHCTotal = 0;
    Rgb ColorBgFinalNotSelOptCol{0, 0, 0};
    double col_spr_bgmiddle1 = 0, col_spr_bgmiddle2 = 0, col_spr_bgmiddle3 = 0;
    double col_spr_bgfront1 = 0, col_spr_bgfront2 = 0, col_spr_bgfront3 = 0;
    Rgb col_spr_bgmiddle{0, 0, 0}, col_spr_bgfront{0, 0, 0}, col_spr_bgfinal = kWhite;
    std::string currentLastVersion, nameLastVersion, dateLastVersion;

    // Run
    double initHorVel = 2;
    // Distance the world moves left in one step: at 2, a pickup at x 100 is at 98 after its next
    // step.
    double currHotVel = 2;
    double createNewChunk = 0;
    // The spawner compares this with the number it last served, and a difference makes its next
    // placement due.
    double lastChunkCreated = 0;
    double lastChunkCreatedType = 0;
    double runDistance = 0;
    double runTHC = 0;
    double runTimeM = 0, runTimeS = 0, runTimeDS = 0;
    std::string showRunTimeM = "0", showRunTimeS = "0", showRunTimeDS = "0";
    double phaseSoft = 1, phaseNormal = 0, phaseHard = 0;
    double death = 0;
    // Particle system and types: handles, -1 for none.
    double ps = -1;
    double pt_slide = -1, pt_slowFall = -1, pt_weedUP1 = -1, pt_killEnnemies1 = -1, pt_smoke = -1;
    double Particle1 = -1, Particle2 = -1, Particle3 = -1, Particle4 = -1, Particle5 = -1;
    double Particle6 = -1, Particle7 = -1, Particle8 = -1, Particle9 = -1, Particle10 = -1;

    // Runner
    double vSpeed = 0;
    double currentTHC = 1500;
    // Touched pickups add to this sum and leave currentTHC alone.
    double toAddTHC = 0;
    double addBonusComboValue = 0;
    double control_up = 0, control_down = 0, control_left = 0, control_right = 0;
    double control_click = 0, control_click_keep = 0, control_click_keep_up = 0;
    double control_leftSide_keep = 0;
    // solidInPlayerBelowPlatform is the one flag of this group that starts at 1.
    double solidInPlayerTop = 0, solidInPlayerBot = 0, solidInPlayerBelowPlatform = 1;
    double solidInPlayerBelowPlatformPlusVSpeed = 0, solidInBottomLine = 0, solidInVSpeed = 0;
    double solidInfrontTop = 0, solidInfrontTopMiddle = 0, solidInfrontMiddle = 0;
    double solidInfrontMiddleBottom = 0, solidInfrontBottom = 0;
    double solidInfrontSlideTop = 0, solidInfrontSlideBottom = 0;
    double solidvSpeedLine = 0;

    // Every field by its name, in declaration order.
    void visit(FieldVisitor& v) const;
};

extern Globals G;

// The table behind visit().
std::span<const Field<Globals>> globalFields();

// A fresh record, as when the game starts.
void resetGlobals();
// The fields of one group as in a fresh record.
void resetGlobals(Globals::Group group);

} // namespace md
