#pragma once

#include "platform/audio/Audio.hpp"
#include "platform/gfx/Color.hpp"
#include "platform/runtime/Entity.hpp"

namespace md {

// Controller of the menu room: the still opening scene, the records, the corner
// buttons with their three panels, and the ways into a run and out of the game.
class RoomMenu : public Entity {
public:
    std::string_view kind() const override { return "roomMenu"; }
    void create() override;
    void step() override;
    void draw(Canvas& c) override;
    void roomEnd() override;
    void fields(FieldVisitor& v) const override;

    // Start zone: a click inside it starts a run (strict edges).
    static bool inStartZone(double x, double y);

    // A one-shot on the menu's emitter, at the effects level of this moment.
    void playSound(std::string_view sound, int priority);

    bool anyPanelOpen() const;
    // Open, or still fading out.
    bool panelVisible() const;

    double startGame = 0;
    double timingStartgame = 0, timeStGm = 0;
    double subimg = 0;
    double flash = 0, timeToFlashCountDown = 0, createShake = 1, alphaFlash = 0, pssg = 0;
    double retardFlashAndShake = 0.35, velAlphaFlash = 0.1, velocityAlphaLogo = 0.2;
    double ScaleLogo = 4, logoScaleVariation = 7, scaleLogoVel = 0.1;
    double logoRotVariation = 2.5, rootLogoVel = 0.06;
    double alphaLogo = 1, ScLog = 0, RtLog = 0;
    Emitter fx_em;
    double incVolIniGame = 1.5;
    double volumeMasterMusic = 0.2;

    // Corner buttons and panels, laid out on creation.
    double scaleButtonsMenu = 1.5;
    double spaceConfigButton = 0, spaceStatsButton = 0, spaceHelpButton = 0;
    double xConfigButt = 0, yConfigButt = 0, xStatsButt = 0, yStatsButt = 0;
    double xHelpButt = 0, yHelpButt = 0, xPosExitButt = 0, yPosExitButt = 0;
    double xConfigMenu = 0, yConfigMenu = 0, xStatsMenu = 0, yStatsMenu = 0;
    double xHelpMenu = 0, yHelpMenu = 0;
    double scaleMenuConfig = 3, scaleMenuStats = 3, scaleMenuHelp = 3;
    double opacityConfigVel = 1.0 / 9, opacityStatsMenuVel = 1.0 / 9, opacityHelpMenuVel = 1.0 / 9;
    double opacityButtonsVel = 1.0 / 9, minAlphaButtons = 0.85;
    double velSubImageMenu = 0.125, subImageMenu = 0;
    double maxRotationButtonConfig = 15, velRotationButtonConfig = 4;
    double velocityOutButtons = 5;
    double finTimeEeE = 0.1;

    double showConfig = 0, alphaMenuConfig = 0, mouseOnConfigMenu = 0, save = 0;
    double showStatsMenu = 0, alphaMenuStatsMenu = 0, mouseOnStatsMenu = 0;
    double showHelpMenu = 0, alphaMenuHelpMenu = 0, mouseOnHelpMenu = 0;
    double alphaButtons = 1;
    double rotationButtonConfig = 0;
    double imageButtonStats = 0, imageButtonHelp = 0, positionMoved = 12;
    double velHelpButtonSprite = 0.3, posToMovHlpButt = 12, movHelpButtonSpeed = 0;
    double eEeEndGame = 0, timeEeE = 0;

    // Panel titles: a grey copy behind each, which fades in no further than
    // shdTitAlpha.
    double shdTitPos = 1, shdTitAlpha = 0.7;
    Rgb shdTitCol{128, 128, 128};
    double shdTitAlphaConf = 0, shdTitAlphaStats = 0;

    // Settings panel. Touch builds get taller bars and everything below them
    // a little lower.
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

    // Statistics panel. Its rows are lifted 10 px above the panel's art.
    double yRecordsStats = 110 - 10, yTotalStats = 220 - 10, spaceLinesStats = 20;
    double timeRecordStatsMenuM = 0, timeRecordStatsMenuS = 0, timeRecordStatsMenuDS = 0;
    double timeTotalStatsMenuM = 0, timeTotalStatsMenuS = 0, timeTotalStatsMenuDS = 0;

    // Help panel: tip wrap width and line spacing, and where the blocks stand.
    double wBlTxhelp = 120, sepLines = 10, sepImTxtHelp = 1;
    double movTopBlovkHelp = 15, movUp2ndLine = 15, getCloeHor = 10;

    // This frame's input sets, as flags.
    double mClickPressd = 0, gamepadClickAsMouse = 0, gamepadClickAsMouseKeep = 0;

private:
    bool startRequested() const;
    void fadeButtons();
    void readBackInput(bool back);
};

} // namespace md
