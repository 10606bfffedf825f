/*
 * Runs one play session from the room's start to its end. The create step resets the shared
 * globals in G, fills the room and hooks up the particles; each later frame serves a pending chunk
 * request, moves the clock and distance on, then handles the record marker, camera, quit inputs,
 * phase and music. Most of the traffic with other entities goes through G: a request arrives as
 * G.createNewChunk, and G.death and the phase flags go out the same way. Particles made at the
 * start are released in roomEnd.
 */
#include "run/RoomGame.hpp"

#include "fx/Backgrounds.hpp"
#include "fx/FlashGame.hpp"
#include "fx/MusicMixer.hpp"
#include "fx/ParticleEmitters.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "platform/window/Window.hpp"
#include "player/ComboDrawing.hpp"
#include "player/Player.hpp"
#include "results/Death.hpp"
#include "run/Chunk.hpp"
#include "run/DisRecord.hpp"
#include "run/EndGameButton.hpp"
#include "run/SpawnerController.hpp"
#include "shell/Controls.hpp"
#include "shell/Globals.hpp"
#include "shell/KeyBindings.hpp"
#include "shell/NumberText.hpp"

#include <algorithm>
#include <cmath>

namespace md {

namespace {

// timingDeathScreen of the run's results entity `death`; 0.3 while there is none.
double timingDeathScreenOf(const World& world) {
    const Death* death = world.find<Death>();
    return death ? death->timingDeathScreen : 0.3;
}

} // namespace

void RoomGame::create() {
    // A run has no pointer.
    world().services.window.showCursor(false);
    resetGlobals(Globals::RunStart);
    // Set after resetGlobals and before the entities are made: SpawnerController::create reads it
    // to line its pickups up with the first requested chunk.
    chunk_1Pos = G.initHorVel;
    j7hf = 0;
    endGame = 0;

    camVel = 0;
    maxCamVel = 3;
    camAcc = 0.1;
    distancePlayerLeftScreen = 30;
    const double runnerWidth = world().services.sprites.get("spr_player_mask").width;
    finalPosition = world().view().width / 2 - runnerWidth - (distancePlayerLeftScreen - 5);

    compLvlsArr = kPoolTable;

    world().create<Player>(createPlayerPosition, 100);
    createChunk(world(), 0, 0);
    world().create<Controls>(0, 0);
    world().create<SpawnerController>(0, 0);
    if (eq(G.OS, 1) || eq(G.OS, 4))
        world().create<EndGameButton>(0, 0);
    world().create<FlashGame>(0, 0);
    world().create<Death>(0, 0);
    world().create<ComboDrawing>(0, 0);
    world().create<Bg>(0, 0);
    // The constructor's default is an empty std::function, and calling one throws.
    if (launchHelpers_)
        launchHelpers_(world());
    createRunParticles(world());

    fx_em = Emitter{1, G.FXsoundsLvl};
}

void RoomGame::step() {
    serveChunkRequest();
    advanceClock();
    // Added before placeRecordMarker, which compares this frame's distance with the record.
    G.runDistance += G.currHotVel;
    placeRecordMarker();
    panCamera();
    readQuitInputs();
    emitDebugParticles(world());
    updatePhase();
    mixRunMusic(world().services.audio, timeTransMusic, timingDeathScreenOf(world()));
}

void RoomGame::serveChunkRequest() {
    if (!eq(G.createNewChunk, 1))
        return;
    int number = 0;
    // Forced numbers are used up front to back, one per request, and leave the random generator
    // untouched.
    if (!forcedChunks.empty()) {
        number = forcedChunks.front();
        forcedChunks.pop_front();
    } else {
        // The type of the last chunk picks one of four rows; at() throws for a type outside 0 to
        // 3. The row's first cell counts the numbers after it, so the index drawn starts at 1.
        const auto& row = compLvlsArr.at(static_cast<size_t>(G.lastChunkCreatedType));
        const int n = row[0];
        number = row.at(static_cast<size_t>(world().random().game.range(1, n)));
    }
    createChunk(world(), number, world().roomWidth() - G.currHotVel - chunk_1Pos);
    G.createNewChunk = 0;
    // Cleared only after createChunk has used it, so the first request alone gets the extra shift.
    if (eq(j7hf, 0)) {
        chunk_1Pos = 0;
        j7hf = 1;
    }
}

// When the seconds reach 60 with G.runTimeM at 2, the texts already read 3 minutes and 0 seconds
// while G still holds 2 and 60. The next frame stores 3 and 0 and adds no tick, so the texts stay
// the same.
void RoomGame::advanceClock() {
    if (ge(G.runTimeS, 60)) {
        G.runTimeS = 0;
        G.runTimeM += 1;
    } else {
        G.runTimeS += 1 / world().roomSpeed();
    }
    // The texts read the clock once, after its tick: the frame that counts the
    // 60th second already shows the next minute, and the hundredths belong to
    // the seconds beside them.
    double minutes = G.runTimeM, seconds = G.runTimeS;
    if (ge(seconds, 60))
        minutes += 1, seconds = 0;
    G.runTimeDS = hundredthsOf(seconds);
    G.showRunTimeDS = clockText(G.runTimeDS);
    G.showRunTimeS = clockText(seconds);
    G.showRunTimeM = clockText(minutes);
}

// With a view 400 wide, a marker 20 wide and a record of 1000, this waits until the distance is
// 590, then puts the marker at 1000 - 590 + 96 + 2 = 508. A record below 1 makes no marker but
// still clears the flag, which ends the check for this run.
void RoomGame::placeRecordMarker() {
    if (!eq(toCreateObjRec, 1))
        return;
    const double markerWidth = world().services.sprites.get("spr_disRecord").width;
    if (lt(G.runDistance + world().view().width + markerWidth / 2, G.savedDistanceRecord))
        return;
    if (!lt(G.savedDistanceRecord, 1))
        world().create<DisRecord>(G.savedDistanceRecord - G.runDistance + createPlayerPosition + 2,
                                  0);
    toCreateObjRec = 0;
}

void RoomGame::panCamera() {
    View& v = world().view();
    if (lt(v.left, finalPosition)) {
        // Speeds up by 0.1 a frame to about 3, then hovers there by stepping down and up. The last
        // step may carry the view a little past finalPosition; it is not pulled back.
        camVel += lt(camVel, maxCamVel) ? camAcc : -camAcc;
        v.left += camVel;
    } else {
        camVel = 0;
    }
}

void RoomGame::readQuitInputs() {
    const Input& in = world().services.input;
    const int pad = static_cast<int>(G.gpNum);
    bool quit = in.pressed(runKeys().endRun) || in.padPressed(pad, PadButton::Y) ||
                in.padPressed(pad, PadButton::Start) || in.padPressed(pad, PadButton::Back);
    for (Key k : kFixedEndRunKeys)
        quit = quit || in.pressed(k);
    // endGame latches the first quit, so further presses do not set G.death again.
    if (quit && eq(endGame, 0)) {
        endGame = 1;
        G.death = 1;
    }
}

// Hard is tested first because its lengths also pass the Normal bound. For a bar of 52 with bounds
// 30 and 80 the limits are 15.6 and 41.6: 10 is Soft, 20 Normal and 45 Hard.
RoomGame::Phase RoomGame::phaseFor(double len, double maxLen, double t12, double t23) {
    if (gt(len, maxLen / 100 * t23))
        return Phase::Hard;
    if (gt(len, maxLen / 100 * t12))
        return Phase::Normal;
    return Phase::Soft;
}

// Exactly one of the three flags ends up set; without a runner the length counts as 0, which gives
// Soft.
void RoomGame::updatePhase() {
    trans1_2 = 30;
    trans2_3 = 80;
    // The runner sets its bar when it draws, so this is last frame's bar.
    const Player* runner = world().find<Player>();
    const double length = runner ? runner->meter.currLength : 0;
    const double maxLength = runner ? runner->meter.MaxLengthBar : 52;
    const Phase p = phaseFor(length, maxLength, trans1_2, trans2_3);
    G.phaseHard = p == Phase::Hard;
    G.phaseNormal = p == Phase::Normal;
    G.phaseSoft = p == Phase::Soft;
}

void RoomGame::roomEnd() {
    destroyRunParticles(world());
}

namespace {

// viewLeft belongs to the world's view, not to this class, so it is worked out at each visit.
constexpr auto kFields = fieldTable<RoomGame>({
    field<&RoomGame::chunk_1Pos>("chunk_1Pos"),
    field<&RoomGame::j7hf>("j7hf"),
    field<&RoomGame::endGame>("endGame"),
    field<&RoomGame::toCreateObjRec>("toCreateObjRec"),
    field<&RoomGame::camVel>("camVel"),
    field<&RoomGame::finalPosition>("finalPosition"),
    worked<RoomGame>("viewLeft", [](const RoomGame& r) { return r.world().view().left; }),
});

} // namespace

void RoomGame::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
