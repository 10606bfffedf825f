#pragma once

namespace md {

class Canvas;
class RoomMenu;
class World;

// The menu's way into a run, in the order the menu draws it: a start request
// waits two frames, the runner lights up in smoke, the screen shakes, and a
// short flash counter later the run room opens. It cannot be cancelled.

// The menu's smoke: its particle system in front of the scene and `pt_smoke`.
void createMenuSmoke(World& w);
// Frees whatever of the smoke is still there; safe to call twice.
void destroyMenuSmoke(World& w);

// The play button is never seen: it is drawn at opacity 0, and the start zone
// and the start keys do its work. The zone's outline shows with the debug
// overlay.
void drawPlayButton(RoomMenu& m, Canvas& c);
// A request made on frame N begins the sequence on frame N + 2, unless a panel
// is still visible by then.
void handleStartRequest(RoomMenu& m, bool requested, bool panelVisible);
// snd_runStart, on the sequence's first frame only.
void playStartSound(RoomMenu& m);
// The logo fades out once the sequence has begun.
void fadeLogoForStart(RoomMenu& m);
struct MenuRunnerLook {
    const char* sprite;
    double frame;
};
// How the runner is drawn this frame: standing, or once the sequence has begun
// the smoke animation, which runs to its last frame and then raises `flash`.
MenuRunnerLook advanceMenuRunner(RoomMenu& m);
// After the smoke, the pause; then the shake and the flash counter; then the run.
void finishStartSequence(RoomMenu& m);
// One smoke particle a frame from the smoke animation's sixth frame on.
void emitStartSmoke(RoomMenu& m);

} // namespace md
