/*
 * Holds the single shared record G and a table that pairs its members with a name and, for some, a
 * reset group. A whole reset bypasses the table and assigns a new record, while group resets and
 * visiting go through it, so what gets reported and what a group restores both depend on the table
 * lines. Default values live only in the struct's member initialisers: both resets take them from
 * a freshly built Globals, so changing a default there changes start-up and resets together.
 */
#include "shell/Globals.hpp"

#include "platform/runtime/Fields.hpp"

namespace md {

// Starts with the member initialisers, such as musicLvl at 0.6 and the particle handles at -1;
// other code then changes it in place, with no lock around it.
Globals G;

namespace {

// Every global once, in declaration order; the group says which reset puts
// it back besides the whole record's.
constexpr auto kFields = fieldTable<Globals>({
    field<&Globals::OS>("OS"),
    field<&Globals::OS_Lang>("OS_Lang"),
    field<&Globals::ich_diag>("ich_diag"),
    field<&Globals::checkUpdate>("checkUpdate"),
    field<&Globals::showUpdateMessage>("showUpdateMessage"),
    field<&Globals::fullscreen>("fullscreen"),
    field<&Globals::wdisplay>("wdisplay"),
    field<&Globals::hdisplay>("hdisplay"),
    field<&Globals::goRight_Key>("goRight_Key"),
    field<&Globals::goLeft_Key>("goLeft_Key"),
    field<&Globals::goUp_Key>("goUp_Key"),
    field<&Globals::goDown_Key>("goDown_Key"),
    field<&Globals::sprint_Key>("sprint_Key"),
    field<&Globals::jump_Key>("jump_Key"),
    field<&Globals::basAtt_Key>("basAtt_Key"),
    field<&Globals::spin_Key>("spin_Key"),
    field<&Globals::vDash_Key>("vDash_Key"),
    field<&Globals::hDash_Key>("hDash_Key"),
    field<&Globals::action1_Key>("action1_Key"),
    field<&Globals::action2_Key>("action2_Key"),
    field<&Globals::endRun_Key>("endRun_Key"),
    field<&Globals::musicLvl>("musicLvl"),
    field<&Globals::FXsoundsLvl>("FXsoundsLvl"),
    field<&Globals::lang>("lang"),
    field<&Globals::confShaders>("confShaders"),
    field<&Globals::confDinColors>("confDinColors"),
    field<&Globals::gpNum>("gpNum"),
    field<&Globals::volMus1>("volMus1"),
    field<&Globals::volMus2>("volMus2"),
    field<&Globals::volMus3>("volMus3"),
    field<&Globals::colMasMus>("colMasMus"),
    field<&Globals::showDebugInfo>("showDebugInfo"),
    field<&Globals::text_PLAY>("text_PLAY"),
    field<&Globals::text_MUSIC>("text_MUSIC"),
    field<&Globals::text_SOUND_EFFECTS>("text_SOUND_EFFECTS"),
    field<&Globals::text_LANGUAGE>("text_LANGUAGE"),
    field<&Globals::text_EFFECTS>("text_EFFECTS"),
    field<&Globals::text_Shaders>("text_Shaders"),
    field<&Globals::text_Dinamic_Colors>("text_Dinamic_Colors"),
    field<&Globals::text_CREDITS>("text_CREDITS"),
    field<&Globals::text_RECORDS>("text_RECORDS"),
    field<&Globals::text_TOTAL>("text_TOTAL"),
    field<&Globals::text_Distance>("text_Distance"),
    field<&Globals::text_THC>("text_THC"),
    field<&Globals::text_Time>("text_Time"),
    field<&Globals::text_newVersionAvaliable>("text_newVersionAvaliable"),
    field<&Globals::text_uploadedOn>("text_uploadedOn"),
    field<&Globals::text_downloadIt>("text_downloadIt"),
    field<&Globals::text_yes>("text_yes"),
    field<&Globals::text_no>("text_no"),
    field<&Globals::text_JumpTuto>("text_JumpTuto"),
    field<&Globals::text_SlideTuto>("text_SlideTuto"),
    field<&Globals::text_FastFallTuto>("text_FastFallTuto"),
    field<&Globals::text_SlowFallTuto>("text_SlowFallTuto"),
    field<&Globals::menuScale>("menuScale"),
    field<&Globals::savedDistanceRecord>("savedDistanceRecord"),
    field<&Globals::savedTimeRecord>("savedTimeRecord"),
    field<&Globals::savedTHCRecord>("savedTHCRecord"),
    field<&Globals::savedDistanceTotal>("savedDistanceTotal"),
    field<&Globals::savedTimeTotal>("savedTimeTotal"),
    field<&Globals::savedTHCTotal>("savedTHCTotal"),
    field<&Globals::ColorBgFinalNotSelOptCol>("ColorBgFinalNotSelOptCol"),
    field<&Globals::col_spr_bgmiddle1>("col_spr_bgmiddle1"),
    field<&Globals::col_spr_bgmiddle2>("col_spr_bgmiddle2"),
    field<&Globals::col_spr_bgmiddle3>("col_spr_bgmiddle3"),
    field<&Globals::col_spr_bgfront1>("col_spr_bgfront1"),
    field<&Globals::col_spr_bgfront2>("col_spr_bgfront2"),
    field<&Globals::col_spr_bgfront3>("col_spr_bgfront3"),
    field<&Globals::col_spr_bgmiddle>("col_spr_bgmiddle"),
    field<&Globals::col_spr_bgfront>("col_spr_bgfront"),
    field<&Globals::col_spr_bgfinal>("col_spr_bgfinal"),
    field<&Globals::currentLastVersion>("currentLastVersion"),
    field<&Globals::nameLastVersion>("nameLastVersion"),
    field<&Globals::dateLastVersion>("dateLastVersion"),
    field<&Globals::initHorVel>("initHorVel", Globals::RunStart),
    field<&Globals::currHotVel>("currHotVel", Globals::RunStart),
    field<&Globals::createNewChunk>("createNewChunk", Globals::RunStart),
    field<&Globals::lastChunkCreated>("lastChunkCreated", Globals::RunStart),
    field<&Globals::lastChunkCreatedType>("lastChunkCreatedType", Globals::RunStart),
    field<&Globals::runDistance>("runDistance", Globals::RunStart),
    field<&Globals::runTHC>("runTHC", Globals::RunStart),
    field<&Globals::runTimeM>("runTimeM", Globals::RunStart),
    field<&Globals::runTimeS>("runTimeS", Globals::RunStart),
    field<&Globals::runTimeDS>("runTimeDS", Globals::RunStart),
    field<&Globals::showRunTimeM>("showRunTimeM", Globals::RunStart),
    field<&Globals::showRunTimeS>("showRunTimeS", Globals::RunStart),
    field<&Globals::showRunTimeDS>("showRunTimeDS", Globals::RunStart),
    field<&Globals::phaseSoft>("phaseSoft", Globals::RunStart),
    field<&Globals::phaseNormal>("phaseNormal", Globals::RunStart),
    field<&Globals::phaseHard>("phaseHard", Globals::RunStart),
    field<&Globals::death>("death"),
    field<&Globals::ps>("ps"),
    field<&Globals::pt_slide>("pt_slide"),
    field<&Globals::pt_slowFall>("pt_slowFall"),
    field<&Globals::pt_weedUP1>("pt_weedUP1"),
    field<&Globals::pt_killEnnemies1>("pt_killEnnemies1"),
    field<&Globals::pt_smoke>("pt_smoke"),
    field<&Globals::Particle1>("Particle1"),
    field<&Globals::Particle2>("Particle2"),
    field<&Globals::Particle3>("Particle3"),
    field<&Globals::Particle4>("Particle4"),
    field<&Globals::Particle5>("Particle5"),
    field<&Globals::Particle6>("Particle6"),
    field<&Globals::Particle7>("Particle7"),
    field<&Globals::Particle8>("Particle8"),
    field<&Globals::Particle9>("Particle9"),
    field<&Globals::Particle10>("Particle10"),
    field<&Globals::vSpeed>("vSpeed"),
    field<&Globals::currentTHC>("currentTHC"),
    field<&Globals::toAddTHC>("toAddTHC"),
    field<&Globals::addBonusComboValue>("addBonusComboValue"),
    field<&Globals::control_up>("control_up"),
    field<&Globals::control_down>("control_down"),
    field<&Globals::control_left>("control_left"),
    field<&Globals::control_right>("control_right"),
    field<&Globals::control_click>("control_click"),
    field<&Globals::control_click_keep>("control_click_keep"),
    field<&Globals::control_click_keep_up>("control_click_keep_up"),
    field<&Globals::control_leftSide_keep>("control_leftSide_keep"),
    field<&Globals::solidInPlayerTop>("solidInPlayerTop", Globals::Probes),
    field<&Globals::solidInPlayerBot>("solidInPlayerBot", Globals::Probes),
    field<&Globals::solidInPlayerBelowPlatform>("solidInPlayerBelowPlatform", Globals::Probes),
    field<&Globals::solidInPlayerBelowPlatformPlusVSpeed>("solidInPlayerBelowPlatformPlusVSpeed",
                                                          Globals::Probes),
    field<&Globals::solidInBottomLine>("solidInBottomLine", Globals::Probes),
    field<&Globals::solidInVSpeed>("solidInVSpeed", Globals::Probes),
    field<&Globals::solidInfrontTop>("solidInfrontTop", Globals::Probes),
    field<&Globals::solidInfrontTopMiddle>("solidInfrontTopMiddle", Globals::Probes),
    field<&Globals::solidInfrontMiddle>("solidInfrontMiddle", Globals::Probes),
    field<&Globals::solidInfrontMiddleBottom>("solidInfrontMiddleBottom", Globals::Probes),
    field<&Globals::solidInfrontBottom>("solidInfrontBottom", Globals::Probes),
    field<&Globals::solidInfrontSlideTop>("solidInfrontSlideTop", Globals::Probes),
    field<&Globals::solidInfrontSlideBottom>("solidInfrontSlideBottom", Globals::Probes),
    field<&Globals::solidvSpeedLine>("solidvSpeedLine", Globals::Probes),
});

// Stops the build when a member lacks its line, since such a member would be skipped by visit()
// and by group resets and come back only with the whole record. The group is not covered: a line
// without one compiles as an ordinary ungrouped field, so a new value that belongs to a run must
// be given Globals::RunStart by hand, or resetGlobals(Globals::RunStart) leaves it as it was.
static_assert(namesEveryMember(kFields), "each global needs its line in this table");

} // namespace

// Hands out a view, not a copy. The table is a constant with static storage, so the span stays
// valid for the whole program and callers can keep it; its entries are read-only.
std::span<const Field<Globals>> globalFields() {
    return kFields;
}

// Assigns over G rather than replacing the object, so pointers and references to G or its members
// stay valid, while pointers into the text of its strings may not. Everything goes back, settings,
// key codes, saved records and loaded texts included, so those need loading again afterwards.
// Particle handles just become -1; nothing is released here.
void resetGlobals() {
    G = Globals{};
}

// Takes the values for one group from a temporary default record and leaves the other fields
// alone. With RunStart, currHotVel returns to 2, phaseSoft to 1 and showRunTimeM to "0"; death,
// currentTHC and toAddTHC have no group, so this call does not touch them. With Probes,
// solidInPlayerBelowPlatform returns to 1 and the other probes to 0, so zeroing the fields would
// not be the same.
void resetGlobals(Globals::Group group) {
    resetFields(G, kFields, group, Globals{});
}

// Works on this record, not on G, so a copy or a default record can be reported the same way. The
// order is the table's, so moving a line there moves the field in the report.
void Globals::visit(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
