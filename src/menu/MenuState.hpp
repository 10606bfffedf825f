#pragma once

#include "platform/gfx/Color.hpp"

#include <string_view>

namespace md {

class Canvas;
class SpriteBank;
struct Box;

// The menu's state, one part for each thing on the screen.

// A panel's picture: drawn at scale around its centre, which is also its
// rectangle for the press rules.
struct PanelArt {
    std::string_view sprite;
    double x, y, scale;
    Box rect(const SpriteBank& sprites) const;
    void draw(Canvas& c, double frame, double alpha) const;
};

// The way into a run: the request, the runner's smoke, the pause, the shake and
// the flash counter.
struct MenuStart {
    double startGame = 0;
    double timingStartgame = 0, timeStGm = 0;
    double subimg = 0;
    double flash = 0, timeToFlashCountDown = 0, createShake = 1, alphaFlash = 0;
    double pssg = 0; // the start sound has played
    double retardFlashAndShake = 0.35, velAlphaFlash = 0.1;
};

struct MenuLogo {
    double ScaleLogo = 4, logoScaleVariation = 7, scaleLogoVel = 0.1;
    double logoRotVariation = 2.5, rootLogoVel = 0.06;
    double velocityAlphaLogo = 0.2;
    double alphaLogo = 1, ScLog = 0, RtLog = 0;
};

// What the four corner buttons and the three panels share.
struct MenuButtons {
    double scaleButtonsMenu = 1.5;
    double alphaButtons = 1;
    double opacityButtonsVel = 1.0 / 9, minAlphaButtons = 0.85;
    double velocityOutButtons = 5;
    // One animation counter drives the three panel pictures.
    double velSubImageMenu = 0.125, subImageMenu = 0;
    // Panel titles: a grey copy behind each, which fades in no further than
    // shdTitAlpha.
    double shdTitPos = 1, shdTitAlpha = 0.7;
    Rgb shdTitCol{128, 128, 128};
};

// The settings button, top right, and its panel. Touch builds get taller bars
// and everything below them a little lower.
struct ConfigMenu {
    double spaceConfigButton = 0, xConfigButt = 0, yConfigButt = 0;
    double maxRotationButtonConfig = 15, velRotationButtonConfig = 4, rotationButtonConfig = 0;
    double xConfigMenu = 0, yConfigMenu = 0, scaleMenuConfig = 3;
    double opacityConfigVel = 1.0 / 9;
    double showConfig = 0, alphaMenuConfig = 0, mouseOnConfigMenu = 0;
    double save = 0; // write the settings once the panel is closed
    double shdTitAlphaConf = 0;

    double soundBarLeght = 255, soundBarHeight = 15, ySound = 65, hFirstBar = -3;
    double pos2ndSoundFX0 = 110, sepSoundBar = 45, sepLogoBar = 7;
    Rgb soundBarColorBasic{128, 128, 128}, soundBarColorSelected{0, 128, 0};
    double yLanguage = 160, hFlags = 167, numFlags = 3, spaceFlags = 15, pos1stFlag = 0;
    double borderRectRad = 1;
    Rgb colorBorder{0, 128, 0};
    double yEffectsTitle = 215, yEffects = 230, horSepShadersColors = 75;
    double spaceSqToText = 4, sizeEffectSquare = 10, ajustBoxTxt = 6;
    double yCredits = 265, yCreditsCompany = 15, yCreaditsNames = 30;
    double changeMusciBar = 0, changeFxBar = 0, playSoundFX = 0;
    double choosLang = 0, choosedLang = -1;

    PanelArt art() const { return {"spr_configMenu", xConfigMenu, yConfigMenu, scaleMenuConfig}; }
};

// The statistics button, bottom left, and its panel. Its rows are lifted 10 px
// above the panel's art.
struct StatsMenu {
    double spaceStatsButton = 0, xStatsButt = 0, yStatsButt = 0;
    double imageButtonStats = 0;
    double xStatsMenu = 0, yStatsMenu = 0, scaleMenuStats = 3;
    double opacityStatsMenuVel = 1.0 / 9;
    double showStatsMenu = 0, alphaMenuStatsMenu = 0, mouseOnStatsMenu = 0;
    double shdTitAlphaStats = 0;
    double yRecordsStats = 110 - 10, yTotalStats = 220 - 10, spaceLinesStats = 20;
    double timeRecordStatsMenuM = 0, timeRecordStatsMenuS = 0, timeRecordStatsMenuDS = 0;
    double timeTotalStatsMenuM = 0, timeTotalStatsMenuS = 0, timeTotalStatsMenuDS = 0;

    PanelArt art() const { return {"spr_statsMenu", xStatsMenu, yStatsMenu, scaleMenuStats}; }
};

// The help button, top left, which rests half off the screen and slides in,
// and its panel: tip wrap width and line spacing, and where the blocks stand.
struct HelpMenu {
    double spaceHelpButton = 0, xHelpButt = 0, yHelpButt = 0;
    double imageButtonHelp = 0, positionMoved = 12;
    double velHelpButtonSprite = 0.3, posToMovHlpButt = 12, movHelpButtonSpeed = 0;
    double xHelpMenu = 0, yHelpMenu = 0, scaleMenuHelp = 3;
    double opacityHelpMenuVel = 1.0 / 9;
    double showHelpMenu = 0, alphaMenuHelpMenu = 0, mouseOnHelpMenu = 0;
    double wBlTxhelp = 120, sepLines = 10, sepImTxtHelp = 1;
    double movTopBlovkHelp = 15, movUp2ndLine = 15, getCloeHor = 10;

    PanelArt art() const { return {"spr_HelpMenu", xHelpMenu, yHelpMenu, scaleMenuHelp}; }
};

// The exit button, bottom right, and the countdown after an exit request.
struct ExitMenu {
    double xPosExitButt = 0, yPosExitButt = 0;
    double eEeEndGame = 0; // the exit is requested
    double timeEeE = 0;
    double finTimeEeE = 0.1; // seconds from the request to the end
};

} // namespace md
