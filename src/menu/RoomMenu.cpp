#include "menu/RoomMenu.hpp"

#include "fx/MusicMixer.hpp"
#include "menu/MenuPalette.hpp"
#include "menu/MenuScene.hpp"
#include "menu/StartSequence.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/World.hpp"
#include "results/StatsFile.hpp"
#include "run/ChunkLayer.hpp"
#include "shell/Controls.hpp"
#include "shell/Globals.hpp"
#include "shell/Rooms.hpp"

#include <cmath>

namespace md {

void RoomMenu::create() {
    G.menuScale = 10.0 / 3.0;
    using Role = ChunkLayer::Role;
    world().create<ChunkLayer>(0, 0, "chunk_0_front", Role::Front).nameSprite = "spr_chunk_0_front";
    world().create<ChunkLayer>(0, 0, "chunk_0_floor", Role::Floor).nameSprite = "spr_chunk_0_floor";
    world().create<ChunkLayer>(0, 0, "chunk_0_back", Role::Back).nameSprite = "spr_chunk_0_back";
    loadStats(G);
    createMenuSmoke(world());
    fx_em = Emitter{1, G.FXsoundsLvl};
    G.colMasMus = 0;
    world().create<Controls>(0, 0);
}

bool RoomMenu::inStartZone(double x, double y) {
    constexpr double W = kMenuViewWidth, H = kMenuViewHeight;
    return gt(x, W / 2 - 275) && lt(x, W / 2 + 275) && gt(y, H / 2 - 150) && lt(y, H / 2 + 140);
}

bool RoomMenu::startRequested() const {
    const Input& in = world().sv.input;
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

void RoomMenu::step() {
    // The corner buttons fade out with the logo once a run is on its way.
    if (eq(startGame, 1) && gt(alphaButtons, alphaLogo))
        alphaButtons = alphaLogo;
    mixMenuMusic(world().sv.audio, volumeMasterMusic, incVolIniGame, settingsPanelOpen());
    if (world().sv.input.pressed(Key::Escape) || world().sv.input.pressed(Key::Backspace))
        world().endGame();
}

void RoomMenu::draw(Canvas& c) {
    writeMenuPalette(G);
    const MenuRunnerLook runner = advanceMenuRunner(*this);
    drawMenuScene(c, world(), runner.frame, runner.sprite);
    if (!settingsPanelOpen())
        handleStartRequest(*this, startRequested(), panelVisible());
    playStartSound(*this);
    fadeLogoForStart(*this);
    // The logo pulses and rocks gently.
    ScLog += scaleLogoVel;
    RtLog += rootLogoVel;
    const double scale = ScaleLogo + std::sin(ScLog) / logoScaleVariation;
    c.sprite({.sprite = "spr_logo",
              .x = kMenuViewWidth / 2,
              .y = 15,
              .xscale = scale,
              .yscale = scale,
              .rotation = std::sin(RtLog) / logoRotVariation,
              .alpha = alphaLogo});
    finishStartSequence(*this);
    emitStartSmoke(*this);
}

void RoomMenu::roomEnd() {
    destroyMenuSmoke(world());
}

} // namespace md
