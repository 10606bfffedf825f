/*
 * Runs the menu room: create() lays out the screen and loads the records, step() turns input into
 * flags, and draw() both paints and advances the logo, the panel animation and the start sequence.
 * The free functions called here work on the RoomMenu they are given, so its parts are their
 * shared state. The panels' show flags steer the rest: they dim the buttons, hold back a start and
 * decide what the back input does.
 */
#include "menu/RoomMenu.hpp"

#include "fx/MenuPalette.hpp"
#include "fx/MusicMixer.hpp"
#include "menu/ExitButton.hpp"
#include "menu/HelpPanel.hpp"
#include "menu/MenuLayout.hpp"
#include "menu/MenuPointer.hpp"
#include "menu/MenuScene.hpp"
#include "menu/MouseGP.hpp"
#include "menu/SettingsPanel.hpp"
#include "menu/SettingsParts.hpp"
#include "menu/StartSequence.hpp"
#include "menu/StatsPanel.hpp"
#include "menu/Upload.hpp"
#include "platform/Compare.hpp"
#include "platform/Maths.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "platform/window/Window.hpp"
#include "results/StatsFile.hpp"
#include "run/ChunkLayer.hpp"
#include "shell/Controls.hpp"
#include "shell/Fade.hpp"
#include "shell/Globals.hpp"
#include "shell/Rooms.hpp"

#include <cmath>

namespace md {

void RoomMenu::create() {
    layOutMenu(*this, world().services.sprites);
    layOutSettings(*this, world().services.sprites);
    const Sprite& helpButton = world().services.sprites.get("spr_HelpButton");
    // Spreads half the button's width plus 2.5 over the steps between its frames: 40 wide with 11
    // frames gives 22.5 / 10 = 2.25 a step. The sprite needs at least two frames, or the divisor
    // is zero.
    help.movHelpButtonSpeed = (helpButton.width / 2.0 + 2.5) / (helpButton.frames - 1);
    G.menuScale = 10.0 / 3.0;
    using Role = ChunkLayer::Role;
    world().create<ChunkLayer>(0, 0, "chunk_0_front", Role::Front).nameSprite = "spr_chunk_0_front";
    world().create<ChunkLayer>(0, 0, "chunk_0_floor", Role::Floor).nameSprite = "spr_chunk_0_floor";
    world().create<ChunkLayer>(0, 0, "chunk_0_back", Role::Back).nameSprite = "spr_chunk_0_back";
    // Must run before the two copies below, which are taken from G only once.
    loadStats(G);
    stats.timeRecordStatsMenuS = G.savedTimeRecord;
    stats.timeTotalStatsMenuS = G.savedTimeTotal;
    createMenuSmoke(world());
    fx_em = Emitter{1, G.FXsoundsLvl};
    G.colMasMus = 0;
    seedMenuPointer(*this);
    // The system cursor shows until the menu's own pointer is revealed.
    world().services.window.showCursor(true);
    // Upload clears this flag when its check finds nothing new or the player refuses, so a later
    // visit to the menu does not ask again while it stays cleared.
    if (eq(G.checkUpdate, 1))
        world().create<Upload>(0, 0);
    world().create<Controls>(0, 0);
    world().create<MouseGP>(world().services.input.pointerX(), world().services.input.pointerY());
}

bool RoomMenu::inStartZone(double x, double y) {
    constexpr double W = kMenuViewWidth, H = kMenuViewHeight;
    return gt(x, W / 2 - 275) && lt(x, W / 2 + 275) && gt(y, H / 2 - 150) && lt(y, H / 2 + 140);
}

void RoomMenu::playSound(std::string_view sound, int priority) {
    // The level can change while the menu is open, from the settings panel.
    fx_em.gain = G.FXsoundsLvl;
    world().services.audio.playOn(fx_em, sound, priority);
}

bool RoomMenu::anyPanelOpen() const {
    return eq(config.showConfig, 1) || eq(stats.showStatsMenu, 1) || eq(help.showHelpMenu, 1);
}

bool RoomMenu::panelVisible() const {
    return gt(config.alphaMenuConfig, 0) || gt(stats.alphaMenuStatsMenu, 0) ||
           gt(help.alphaMenuHelpMenu, 0);
}

// The keys and the pad's B, Start and Back count wherever the pointer is; a mouse press or pad A
// counts only inside the start zone. Pad A can use the pointer's place because MouseGP moves it
// with the sticks.
bool RoomMenu::startRequested() const {
    const Input& in = world().services.input;
    const int pad = static_cast<int>(G.gpNum);
    for (Key k : {Key::Up, Key::Down, Key::Return, Key::Space, Key::W, Key::S, Key::E})
        if (in.pressed(k))
            return true;
    if (in.padPressed(pad, PadButton::B) || in.padPressed(pad, PadButton::Start) ||
        in.padPressed(pad, PadButton::Back))
        return true;
    const bool pointing = in.mousePressed() || in.padPressed(pad, PadButton::A);
    return pointing && inStartZone(world().pointerRoomX(), world().pointerRoomY());
}

void RoomMenu::fadeButtons() {
    // The bounds land a frame late, so the buttons pass 0.78 on the way down
    // and 1.07 on the way up.
    if (eq(start.startGame, 1)) {
        // Only ever lowers the opacity: buttons dimmed to 0.85 by a panel stay there until the
        // logo has faded below that.
        if (gt(buttons.alphaButtons, logo.alphaLogo))
            buttons.alphaButtons = logo.alphaLogo;
    } else if (anyPanelOpen()) {
        fallTowards(buttons.alphaButtons, buttons.opacityButtonsVel, buttons.minAlphaButtons);
    } else {
        riseTowards(buttons.alphaButtons, buttons.opacityButtonsVel, 1);
    }
}

// One press does one thing: it closes the first open panel in this order, or requests the exit if
// none is open. While the update prompt shows nothing happens here, since Upload reads Escape and
// Backspace itself as a refusal. Closing the settings also raises save, so that the changes get
// written.
void RoomMenu::readBackInput(bool back) {
    if (!back || !eq(G.showUpdateMessage, 0))
        return;
    if (eq(config.showConfig, 1)) {
        config.showConfig = 0;
        config.save = 1;
    } else if (eq(stats.showStatsMenu, 1)) {
        stats.showStatsMenu = 0;
    } else if (eq(help.showHelpMenu, 1)) {
        help.showHelpMenu = 0;
    } else {
        exit.eEeEndGame = 1;
    }
}

void RoomMenu::step() {
    fadeButtons();
    mixMenuMusic(world().services.audio, volumeMasterMusic, incVolIniGame,
                 eq(config.showConfig, 1));
    const Input& in = world().services.input;
    const int pad = static_cast<int>(G.gpNum);
    const bool sticks =
        in.padPressed(pad, PadButton::LeftStick) || in.padPressed(pad, PadButton::RightStick);
    // Start is left out of this set and joins only mClickPressd below, so the two press flags
    // differ on a frame where Start alone is pressed.
    const bool panelPress = in.mousePressed() || in.padPressed(pad, PadButton::A) || sticks;
    mClickPressd = panelPress || in.padPressed(pad, PadButton::Start) ? 1 : 0;
    gamepadClickAsMouse = panelPress ? 1 : 0;
    gamepadClickAsMouseKeep = in.mouseHeld() || in.padHeld(pad, PadButton::A) ||
                                      in.padHeld(pad, PadButton::LeftStick) ||
                                      in.padHeld(pad, PadButton::RightStick)
                                  ? 1
                                  : 0;
    readBackInput(in.pressed(Key::Escape) || in.pressed(Key::Backspace) ||
                  in.padPressed(pad, PadButton::Y));
}

void RoomMenu::draw(Canvas& c) {
    buttons.subImageMenu += buttons.velSubImageMenu;
    writeMenuPalette(G);
    const MenuRunnerLook runner = advanceMenuRunner(*this);
    drawMenuScene(c, world(), runner.frame, runner.sprite);
    drawPlayButton(*this, c);
    // This stands before the corner calls, which hold the press rules. A press that closes a panel
    // there still finds it open here, so the same press cannot also start a run. A panel that is
    // closed but still fading is passed on through panelVisible().
    if (!anyPanelOpen())
        handleStartRequest(*this, startRequested(), panelVisible());
    playStartSound(*this);
    fadeLogoForStart(*this);
    // The logo pulses and rocks gently.
    logo.ScLog += logo.scaleLogoVel;
    logo.RtLog += logo.rootLogoVel;
    // Swings the scale by a seventh around 4, about 3.86 to 4.14, and the rotation below by 1 /
    // 2.5 = 0.4 either way. The two phases advance by 0.1 and 0.06 a frame, so they drift apart.
    const double scale = logo.ScaleLogo + sine(logo.ScLog) / logo.logoScaleVariation;
    c.sprite({.sprite = "spr_logo",
              .x = kMenuViewWidth / 2,
              .y = 15,
              .xscale = scale,
              .yscale = scale,
              .rotation = sine(logo.RtLog) / logo.logoRotVariation,
              .alpha = logo.alphaLogo,
              .pixelScale = logo.ScaleLogo});
    drawSettingsCorner(*this, c);
    drawStatsCorner(*this, c);
    drawHelpCorner(*this, c);
    drawExitButton(*this, c);
    finishStartSequence(*this);
    drawMenuPointer(*this, c);
    emitStartSmoke(*this);
}

// Pairs with createMenuSmoke in create().
void RoomMenu::roomEnd() {
    destroyMenuSmoke(world());
}

namespace {

// After the parts' own fields.
constexpr auto kFields = fieldTable<RoomMenu>({
    field<&RoomMenu::fx_em, &Emitter::pitch>("fx_em.pitch"),
    field<&RoomMenu::fx_em, &Emitter::gain>("fx_em.gain"),
    field<&RoomMenu::incVolIniGame>("incVolIniGame"),
    field<&RoomMenu::volumeMasterMusic>("volumeMasterMusic"),
    field<&RoomMenu::mClickPressd>("mClickPressd"),
    field<&RoomMenu::gamepadClickAsMouse>("gamepadClickAsMouse"),
    field<&RoomMenu::gamepadClickAsMouseKeep>("gamepadClickAsMouseKeep"),
});

} // namespace

void RoomMenu::fields(FieldVisitor& v) const {
    start.fields(v);
    logo.fields(v);
    buttons.fields(v);
    config.fields(v);
    stats.fields(v);
    help.fields(v);
    exit.fields(v);
    pointer.fields(v);
    visitFields(*this, kFields, v);
}

} // namespace md
