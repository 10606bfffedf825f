/*
 * Lists the menu's state, split over eight structs, for whatever visitor is passed in. Each struct
 * has a compile-time table pairing a pointer to a member with the name it is reported under, and a
 * static_assert checks the table straight after it. The fields methods at the end hold no logic of
 * their own: each hands its object, its table and the visitor to visitFields. A change to a
 * struct's members therefore belongs in its table, not in its method.
 */
#include "menu/MenuState.hpp"

#include "platform/runtime/Entity.hpp"
#include "platform/runtime/Fields.hpp"

namespace md {

namespace {

// Each entry names its member twice: the pointer is checked by the compiler and follows the type,
// while the string is plain text. Renaming startGame in the struct forces an edit to the pointer,
// but the reported name has to be changed by hand if it is to follow.
constexpr auto kMenuStartFields = fieldTable<MenuStart>({
    field<&MenuStart::startGame>("startGame"),
    field<&MenuStart::timingStartgame>("timingStartgame"),
    field<&MenuStart::timeStGm>("timeStGm"),
    field<&MenuStart::subimg>("subimg"),
    field<&MenuStart::flash>("flash"),
    field<&MenuStart::timeToFlashCountDown>("timeToFlashCountDown"),
    field<&MenuStart::createShake>("createShake"),
    field<&MenuStart::alphaFlash>("alphaFlash"),
    field<&MenuStart::pssg>("pssg"),
    field<&MenuStart::retardFlashAndShake>("retardFlashAndShake"),
    field<&MenuStart::velAlphaFlash>("velAlphaFlash"),
});
// The check runs on a constant expression, which is why the table is constexpr. A table that
// namesEveryMember turns down stops the build here, so edit MenuStart and its table together.
static_assert(namesEveryMember(kMenuStartFields));

// The strings keep the members' own capitals, ScaleLogo beside scaleLogoVel, so one search finds
// both the member and its reported name.
constexpr auto kMenuLogoFields = fieldTable<MenuLogo>({
    field<&MenuLogo::ScaleLogo>("ScaleLogo"),
    field<&MenuLogo::logoScaleVariation>("logoScaleVariation"),
    field<&MenuLogo::scaleLogoVel>("scaleLogoVel"),
    field<&MenuLogo::logoRotVariation>("logoRotVariation"),
    field<&MenuLogo::rootLogoVel>("rootLogoVel"),
    field<&MenuLogo::velocityAlphaLogo>("velocityAlphaLogo"),
    field<&MenuLogo::alphaLogo>("alphaLogo"),
    field<&MenuLogo::ScLog>("ScLog"),
    field<&MenuLogo::RtLog>("RtLog"),
});
static_assert(namesEveryMember(kMenuLogoFields));

// No name occurs in two of these tables: shdTitAlpha here has shdTitAlphaConf and shdTitAlphaStats
// as its counterparts in the panels. Entries can thus be told apart by name alone, even when one
// visitor goes through all eight structs; a new member should keep to that.
constexpr auto kMenuButtonsFields = fieldTable<MenuButtons>({
    field<&MenuButtons::scaleButtonsMenu>("scaleButtonsMenu"),
    field<&MenuButtons::alphaButtons>("alphaButtons"),
    field<&MenuButtons::opacityButtonsVel>("opacityButtonsVel"),
    field<&MenuButtons::minAlphaButtons>("minAlphaButtons"),
    field<&MenuButtons::velocityOutButtons>("velocityOutButtons"),
    field<&MenuButtons::velSubImageMenu>("velSubImageMenu"),
    field<&MenuButtons::subImageMenu>("subImageMenu"),
    field<&MenuButtons::shdTitPos>("shdTitPos"),
    field<&MenuButtons::shdTitAlpha>("shdTitAlpha"),
    field<&MenuButtons::shdTitCol>("shdTitCol"),
});
static_assert(namesEveryMember(kMenuButtonsFields));

// Layout values such as xConfigMenu stand beside changing state such as showConfig, so moving
// something in the panel alters what a visitor sees just as a press does. Spellings like
// soundBarLeght and changeMusciBar are the members' own; correcting a string alone would part the
// reported name from the member.
constexpr auto kConfigMenuFields = fieldTable<ConfigMenu>({
    field<&ConfigMenu::spaceConfigButton>("spaceConfigButton"),
    field<&ConfigMenu::xConfigButt>("xConfigButt"),
    field<&ConfigMenu::yConfigButt>("yConfigButt"),
    field<&ConfigMenu::maxRotationButtonConfig>("maxRotationButtonConfig"),
    field<&ConfigMenu::velRotationButtonConfig>("velRotationButtonConfig"),
    field<&ConfigMenu::rotationButtonConfig>("rotationButtonConfig"),
    field<&ConfigMenu::xConfigMenu>("xConfigMenu"),
    field<&ConfigMenu::yConfigMenu>("yConfigMenu"),
    field<&ConfigMenu::scaleMenuConfig>("scaleMenuConfig"),
    field<&ConfigMenu::opacityConfigVel>("opacityConfigVel"),
    field<&ConfigMenu::showConfig>("showConfig"),
    field<&ConfigMenu::alphaMenuConfig>("alphaMenuConfig"),
    field<&ConfigMenu::mouseOnConfigMenu>("mouseOnConfigMenu"),
    field<&ConfigMenu::save>("save"),
    field<&ConfigMenu::shdTitAlphaConf>("shdTitAlphaConf"),
    field<&ConfigMenu::soundBarLeght>("soundBarLeght"),
    field<&ConfigMenu::soundBarHeight>("soundBarHeight"),
    field<&ConfigMenu::ySound>("ySound"),
    field<&ConfigMenu::hFirstBar>("hFirstBar"),
    field<&ConfigMenu::pos2ndSoundFX0>("pos2ndSoundFX0"),
    field<&ConfigMenu::sepSoundBar>("sepSoundBar"),
    field<&ConfigMenu::sepLogoBar>("sepLogoBar"),
    field<&ConfigMenu::soundBarColorBasic>("soundBarColorBasic"),
    field<&ConfigMenu::soundBarColorSelected>("soundBarColorSelected"),
    field<&ConfigMenu::yLanguage>("yLanguage"),
    field<&ConfigMenu::hFlags>("hFlags"),
    field<&ConfigMenu::numFlags>("numFlags"),
    field<&ConfigMenu::spaceFlags>("spaceFlags"),
    field<&ConfigMenu::pos1stFlag>("pos1stFlag"),
    field<&ConfigMenu::borderRectRad>("borderRectRad"),
    field<&ConfigMenu::colorBorder>("colorBorder"),
    field<&ConfigMenu::yEffectsTitle>("yEffectsTitle"),
    field<&ConfigMenu::yEffects>("yEffects"),
    field<&ConfigMenu::horSepShadersColors>("horSepShadersColors"),
    field<&ConfigMenu::spaceSqToText>("spaceSqToText"),
    field<&ConfigMenu::sizeEffectSquare>("sizeEffectSquare"),
    field<&ConfigMenu::ajustBoxTxt>("ajustBoxTxt"),
    field<&ConfigMenu::yCredits>("yCredits"),
    field<&ConfigMenu::yCreditsCompany>("yCreditsCompany"),
    field<&ConfigMenu::yCreaditsNames>("yCreaditsNames"),
    field<&ConfigMenu::changeMusciBar>("changeMusciBar"),
    field<&ConfigMenu::changeFxBar>("changeFxBar"),
    field<&ConfigMenu::playSoundFX>("playSoundFX"),
    field<&ConfigMenu::choosLang>("choosLang"),
    field<&ConfigMenu::choosedLang>("choosedLang"),
});
static_assert(namesEveryMember(kConfigMenuFields));

// The record and total times are three entries each, ending in M, S and DS. No combined value is
// visited, so whoever compares times has to take the three together.
constexpr auto kStatsMenuFields = fieldTable<StatsMenu>({
    field<&StatsMenu::spaceStatsButton>("spaceStatsButton"),
    field<&StatsMenu::xStatsButt>("xStatsButt"),
    field<&StatsMenu::yStatsButt>("yStatsButt"),
    field<&StatsMenu::imageButtonStats>("imageButtonStats"),
    field<&StatsMenu::xStatsMenu>("xStatsMenu"),
    field<&StatsMenu::yStatsMenu>("yStatsMenu"),
    field<&StatsMenu::scaleMenuStats>("scaleMenuStats"),
    field<&StatsMenu::opacityStatsMenuVel>("opacityStatsMenuVel"),
    field<&StatsMenu::showStatsMenu>("showStatsMenu"),
    field<&StatsMenu::alphaMenuStatsMenu>("alphaMenuStatsMenu"),
    field<&StatsMenu::mouseOnStatsMenu>("mouseOnStatsMenu"),
    field<&StatsMenu::shdTitAlphaStats>("shdTitAlphaStats"),
    field<&StatsMenu::yRecordsStats>("yRecordsStats"),
    field<&StatsMenu::yTotalStats>("yTotalStats"),
    field<&StatsMenu::spaceLinesStats>("spaceLinesStats"),
    field<&StatsMenu::timeRecordStatsMenuM>("timeRecordStatsMenuM"),
    field<&StatsMenu::timeRecordStatsMenuS>("timeRecordStatsMenuS"),
    field<&StatsMenu::timeRecordStatsMenuDS>("timeRecordStatsMenuDS"),
    field<&StatsMenu::timeTotalStatsMenuM>("timeTotalStatsMenuM"),
    field<&StatsMenu::timeTotalStatsMenuS>("timeTotalStatsMenuS"),
    field<&StatsMenu::timeTotalStatsMenuDS>("timeTotalStatsMenuDS"),
});
static_assert(namesEveryMember(kStatsMenuFields));

// showHelpMenu, alphaMenuHelpMenu and mouseOnHelpMenu have counterparts in the other two panels,
// but the names follow no single pattern: the config panel has showConfig and alphaMenuConfig.
// Code that looks these up by name needs each one spelled out.
constexpr auto kHelpMenuFields = fieldTable<HelpMenu>({
    field<&HelpMenu::spaceHelpButton>("spaceHelpButton"),
    field<&HelpMenu::xHelpButt>("xHelpButt"),
    field<&HelpMenu::yHelpButt>("yHelpButt"),
    field<&HelpMenu::imageButtonHelp>("imageButtonHelp"),
    field<&HelpMenu::positionMoved>("positionMoved"),
    field<&HelpMenu::velHelpButtonSprite>("velHelpButtonSprite"),
    field<&HelpMenu::posToMovHlpButt>("posToMovHlpButt"),
    field<&HelpMenu::movHelpButtonSpeed>("movHelpButtonSpeed"),
    field<&HelpMenu::xHelpMenu>("xHelpMenu"),
    field<&HelpMenu::yHelpMenu>("yHelpMenu"),
    field<&HelpMenu::scaleMenuHelp>("scaleMenuHelp"),
    field<&HelpMenu::opacityHelpMenuVel>("opacityHelpMenuVel"),
    field<&HelpMenu::showHelpMenu>("showHelpMenu"),
    field<&HelpMenu::alphaMenuHelpMenu>("alphaMenuHelpMenu"),
    field<&HelpMenu::mouseOnHelpMenu>("mouseOnHelpMenu"),
    field<&HelpMenu::wBlTxhelp>("wBlTxhelp"),
    field<&HelpMenu::sepLines>("sepLines"),
    field<&HelpMenu::sepImTxtHelp>("sepImTxtHelp"),
    field<&HelpMenu::movTopBlovkHelp>("movTopBlovkHelp"),
    field<&HelpMenu::movUp2ndLine>("movUp2ndLine"),
    field<&HelpMenu::getCloeHor>("getCloeHor"),
});
static_assert(namesEveryMember(kHelpMenuFields));

// Even five members get a table of their own, because fieldTable is given one struct type and the
// pointers belong to that type.
constexpr auto kExitMenuFields = fieldTable<ExitMenu>({
    field<&ExitMenu::xPosExitButt>("xPosExitButt"),
    field<&ExitMenu::yPosExitButt>("yPosExitButt"),
    field<&ExitMenu::eEeEndGame>("eEeEndGame"),
    field<&ExitMenu::timeEeE>("timeEeE"),
    field<&ExitMenu::finTimeEeE>("finTimeEeE"),
});
static_assert(namesEveryMember(kExitMenuFields));

// The reference position and its frame count are listed along with the colours, and the visit has
// no condition, so they are passed on whether or not the pointer is being drawn.
constexpr auto kMenuPointerFields = fieldTable<MenuPointer>({
    field<&MenuPointer::vMD>("vMD"),
    field<&MenuPointer::generalVelMouseCol>("generalVelMouseCol"),
    field<&MenuPointer::velColMouse>("velColMouse"),
    field<&MenuPointer::timeToRandomColor>("timeToRandomColor"),
    field<&MenuPointer::showMouseMoved>("showMouseMoved"),
    field<&MenuPointer::iniMouseColor>("iniMouseColor"),
    field<&MenuPointer::colorMouse_1>("colorMouse_1"),
    field<&MenuPointer::colorMouse>("colorMouse"),
    field<&MenuPointer::countDownToRandomColor>("countDownToRandomColor"),
    field<&MenuPointer::colChangeMouse>("colChangeMouse"),
    field<&MenuPointer::xRefMouse>("xRefMouse"),
    field<&MenuPointer::yRefMouse>("yRefMouse"),
    field<&MenuPointer::refFrames>("refFrames"),
});
// The tables are local to this source file, so the methods that use them have to stay here, below
// the tables.
static_assert(namesEveryMember(kMenuPointerFields));

} // namespace

// Being const, the method offers the state for reading and leaves the object as it was.
void MenuStart::fields(FieldVisitor& v) const {
    visitFields(*this, kMenuStartFields, v);
}
void MenuLogo::fields(FieldVisitor& v) const {
    visitFields(*this, kMenuLogoFields, v);
}
void MenuButtons::fields(FieldVisitor& v) const {
    visitFields(*this, kMenuButtonsFields, v);
}
// An entry added to the table reaches the visitor without a change here.
void ConfigMenu::fields(FieldVisitor& v) const {
    visitFields(*this, kConfigMenuFields, v);
}
void StatsMenu::fields(FieldVisitor& v) const {
    visitFields(*this, kStatsMenuFields, v);
}
void HelpMenu::fields(FieldVisitor& v) const {
    visitFields(*this, kHelpMenuFields, v);
}
void ExitMenu::fields(FieldVisitor& v) const {
    visitFields(*this, kExitMenuFields, v);
}
// Like the others, this covers its own struct only; a full picture of the menu takes a call on
// each of the eight.
void MenuPointer::fields(FieldVisitor& v) const {
    visitFields(*this, kMenuPointerFields, v);
}

} // namespace md
