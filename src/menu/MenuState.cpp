/*
 * Hands the state of each menu group to a visitor as name and value pairs, in a fixed order and
 * without changing anything. The names are written out as strings, so renaming a member does not
 * rename what the visitor receives, and a new member stays unseen until a line is added for it.
 * Colours pass through hexOf first, while other values go as they are.
 */
#include "menu/MenuState.hpp"

#include "platform/runtime/Entity.hpp"

namespace md {

// Everything in this group is passed as held, with no conversion.
void MenuStart::fields(FieldVisitor& v) const {
    v.field("startGame", startGame);
    v.field("timingStartgame", timingStartgame);
    v.field("timeStGm", timeStGm);
    v.field("subimg", subimg);
    v.field("flash", flash);
    v.field("timeToFlashCountDown", timeToFlashCountDown);
    v.field("createShake", createShake);
    v.field("alphaFlash", alphaFlash);
    v.field("pssg", pssg);
    v.field("retardFlashAndShake", retardFlashAndShake);
    v.field("velAlphaFlash", velAlphaFlash);
}

void MenuLogo::fields(FieldVisitor& v) const {
    v.field("ScaleLogo", ScaleLogo);
    v.field("logoScaleVariation", logoScaleVariation);
    v.field("scaleLogoVel", scaleLogoVel);
    v.field("logoRotVariation", logoRotVariation);
    v.field("rootLogoVel", rootLogoVel);
    v.field("velocityAlphaLogo", velocityAlphaLogo);
    // The menu pointer is drawn at this opacity too, so it fades together with the logo.
    v.field("alphaLogo", alphaLogo);
    v.field("ScLog", ScLog);
    v.field("RtLog", RtLog);
}

void MenuButtons::fields(FieldVisitor& v) const {
    // Set by layOutMenu and used for both the drawn buttons and their hit boxes, which keeps the
    // two the same size.
    v.field("scaleButtonsMenu", scaleButtonsMenu);
    // The exit button takes a press only while this is 1, so a fading button cannot start a quit.
    v.field("alphaButtons", alphaButtons);
    v.field("opacityButtonsVel", opacityButtonsVel);
    v.field("minAlphaButtons", minAlphaButtons);
    v.field("velocityOutButtons", velocityOutButtons);
    v.field("velSubImageMenu", velSubImageMenu);
    // The frame at which the help panel's art is drawn.
    v.field("subImageMenu", subImageMenu);
    v.field("shdTitPos", shdTitPos);
    v.field("shdTitAlpha", shdTitAlpha);
    v.field("shdTitCol", hexOf(shdTitCol));
}

void ConfigMenu::fields(FieldVisitor& v) const {
    v.field("spaceConfigButton", spaceConfigButton);
    // The centre of the button, unlike the corner anchors of the other groups.
    v.field("xConfigButt", xConfigButt);
    v.field("yConfigButt", yConfigButt);
    v.field("maxRotationButtonConfig", maxRotationButtonConfig);
    v.field("velRotationButtonConfig", velRotationButtonConfig);
    v.field("rotationButtonConfig", rotationButtonConfig);
    v.field("xConfigMenu", xConfigMenu);
    v.field("yConfigMenu", yConfigMenu);
    v.field("scaleMenuConfig", scaleMenuConfig);
    // The amount added to or taken from alphaMenuConfig by each fadePanel call.
    v.field("opacityConfigVel", opacityConfigVel);
    // Both this and alphaMenuConfig must be 0 before the other panels react to a press.
    v.field("showConfig", showConfig);
    v.field("alphaMenuConfig", alphaMenuConfig);
    // Changed only by presses that pressPanel accepts, so between them it tells where the last one
    // fell, not where the pointer is now.
    v.field("mouseOnConfigMenu", mouseOnConfigMenu);
    v.field("save", save);
    v.field("shdTitAlphaConf", shdTitAlphaConf);
    v.field("soundBarLeght", soundBarLeght);
    v.field("soundBarHeight", soundBarHeight);
    v.field("ySound", ySound);
    v.field("hFirstBar", hFirstBar);
    v.field("pos2ndSoundFX0", pos2ndSoundFX0);
    v.field("sepSoundBar", sepSoundBar);
    v.field("sepLogoBar", sepLogoBar);
    v.field("soundBarColorBasic", hexOf(soundBarColorBasic));
    v.field("soundBarColorSelected", hexOf(soundBarColorSelected));
    v.field("yLanguage", yLanguage);
    v.field("hFlags", hFlags);
    v.field("numFlags", numFlags);
    v.field("spaceFlags", spaceFlags);
    v.field("pos1stFlag", pos1stFlag);
    v.field("borderRectRad", borderRectRad);
    v.field("colorBorder", hexOf(colorBorder));
    v.field("yEffectsTitle", yEffectsTitle);
    v.field("yEffects", yEffects);
    v.field("horSepShadersColors", horSepShadersColors);
    v.field("spaceSqToText", spaceSqToText);
    v.field("sizeEffectSquare", sizeEffectSquare);
    v.field("ajustBoxTxt", ajustBoxTxt);
    v.field("yCredits", yCredits);
    v.field("yCreditsCompany", yCreditsCompany);
    v.field("yCreaditsNames", yCreaditsNames);
    v.field("changeMusciBar", changeMusciBar);
    v.field("changeFxBar", changeFxBar);
    v.field("playSoundFX", playSoundFX);
    v.field("choosLang", choosLang);
    v.field("choosedLang", choosedLang);
}

void StatsMenu::fields(FieldVisitor& v) const {
    v.field("spaceStatsButton", spaceStatsButton);
    // The bottom-left corner of the button, one margin in from the view's edges.
    v.field("xStatsButt", xStatsButt);
    v.field("yStatsButt", yStatsButt);
    v.field("imageButtonStats", imageButtonStats);
    // layOutMenu gives all three panels the same centre, 6 units above the middle of the view.
    v.field("xStatsMenu", xStatsMenu);
    v.field("yStatsMenu", yStatsMenu);
    v.field("scaleMenuStats", scaleMenuStats);
    v.field("opacityStatsMenuVel", opacityStatsMenuVel);
    // A press outside the panel's rectangle sets this to 0 at once, while alphaMenuStatsMenu takes
    // several frames to follow.
    v.field("showStatsMenu", showStatsMenu);
    v.field("alphaMenuStatsMenu", alphaMenuStatsMenu);
    v.field("mouseOnStatsMenu", mouseOnStatsMenu);
    v.field("shdTitAlphaStats", shdTitAlphaStats);
    v.field("yRecordsStats", yRecordsStats);
    v.field("yTotalStats", yTotalStats);
    v.field("spaceLinesStats", spaceLinesStats);
    v.field("timeRecordStatsMenuM", timeRecordStatsMenuM);
    v.field("timeRecordStatsMenuS", timeRecordStatsMenuS);
    v.field("timeRecordStatsMenuDS", timeRecordStatsMenuDS);
    v.field("timeTotalStatsMenuM", timeTotalStatsMenuM);
    v.field("timeTotalStatsMenuS", timeTotalStatsMenuS);
    v.field("timeTotalStatsMenuDS", timeTotalStatsMenuDS);
}

void HelpMenu::fields(FieldVisitor& v) const {
    v.field("spaceHelpButton", spaceHelpButton);
    v.field("xHelpButt", xHelpButt);
    v.field("yHelpButt", yHelpButt);
    // Runs from 0 at rest to the last frame of the button's sprite when fully out, and may hold
    // fractions on the way.
    v.field("imageButtonHelp", imageButtonHelp);
    // Subtracted from xHelpButt when drawing: 0 is fully in view and posToMovHlpButt is at rest.
    // The hit box ignores it.
    v.field("positionMoved", positionMoved);
    v.field("velHelpButtonSprite", velHelpButtonSprite);
    v.field("posToMovHlpButt", posToMovHlpButt);
    v.field("movHelpButtonSpeed", movHelpButtonSpeed);
    v.field("xHelpMenu", xHelpMenu);
    v.field("yHelpMenu", yHelpMenu);
    v.field("scaleMenuHelp", scaleMenuHelp);
    v.field("opacityHelpMenuVel", opacityHelpMenuVel);
    v.field("showHelpMenu", showHelpMenu);
    v.field("alphaMenuHelpMenu", alphaMenuHelpMenu);
    v.field("mouseOnHelpMenu", mouseOnHelpMenu);
    v.field("wBlTxhelp", wBlTxhelp);
    v.field("sepLines", sepLines);
    // Added to a picture's y to get the top of its tip.
    v.field("sepImTxtHelp", sepImTxtHelp);
    // Raises the upper two pictures and their tips, as movUp2ndLine does for the lower two.
    v.field("movTopBlovkHelp", movTopBlovkHelp);
    v.field("movUp2ndLine", movUp2ndLine);
    // Moves both columns towards the panel's centre by the same amount, so a larger value narrows
    // the gap between them.
    v.field("getCloeHor", getCloeHor);
}

void ExitMenu::fields(FieldVisitor& v) const {
    v.field("xPosExitButt", xPosExitButt);
    v.field("yPosExitButt", yPosExitButt);
    // At 1 it keeps the countdown in timeEeE running; drawExitButton never sets it back.
    v.field("eEeEndGame", eEeEndGame);
    v.field("timeEeE", timeEeE);
    v.field("finTimeEeE", finTimeEeE);
}

void MenuPointer::fields(FieldVisitor& v) const {
    // Compared with the horizontal and vertical distances separately, so a diagonal move of just
    // under vMD on both axes reveals nothing.
    v.field("vMD", vMD);
    v.field("generalVelMouseCol", generalVelMouseCol);
    v.field("velColMouse", velColMouse);
    v.field("timeToRandomColor", timeToRandomColor);
    v.field("showMouseMoved", showMouseMoved);
    v.field("iniMouseColor", iniMouseColor);
    v.field("colorMouse_1", colorMouse_1);
    v.field("colorMouse", hexOf(colorMouse));
    // Counts down in seconds at 60 calls a second, and stands still while confDinColors is 1.
    v.field("countDownToRandomColor", countDownToRandomColor);
    v.field("colChangeMouse", colChangeMouse);
    v.field("xRefMouse", xRefMouse);
    v.field("yRefMouse", yRefMouse);
    // Stops at 30, after which xRefMouse and yRefMouse no longer change.
    v.field("refFrames", refFrames);
}

} // namespace md
