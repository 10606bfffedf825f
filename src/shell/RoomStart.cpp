/*
 * Brings the game up in one pass: create() fills G and sizes the window, beginStep() loads the
 * texts for the language now in G, and endStep() starts the music, enters the first room and
 * removes this entity. The configuration has to be read first, since the later steps work from G.
 */
#include "shell/RoomStart.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/files/SaveLock.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "platform/window/Window.hpp"
#include "shell/Config.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"
#include "shell/PlatformClass.hpp"
#include "shell/Rooms.hpp"
#include "shell/TextTables.hpp"

namespace md {

void RoomStart::create() {
    Window& window = world().services.window;
    const PlatformClass platform =
        launch.platformClass >= 0 ? classForced(launch.platformClass) : classify(currentOs());
    G.OS = platform.os;
    G.OS_Lang = gameLanguage(preferredLanguages());
    const DisplayInfo display = window.display();
    G.ich_diag = displayDiagonalInches(display);
    G.checkUpdate = G.OS == 0 ? 1 : 0;
    G.showUpdateMessage = 0;

    if (hasSaveFolder())
        tidySaveFolder(launch.dataDir);
    readConfiguration(platform, display.width, display.height);
    world().services.canvas.setScaling(screenScaling());
    // The command line overrides the configuration, so this comes after readConfiguration() and
    // before the window request; -1 leaves the configured value.
    if (launch.fullscreen >= 0)
        G.fullscreen = launch.fullscreen;
    const WindowRequest asked = windowRequest(display.width, display.height);
    window.setFullscreen(asked.fullscreen);
    window.setSize(asked.width, asked.height);

    G.gpNum = -1;
    G.volMus1 = G.volMus2 = G.volMus3 = 0;
}

void RoomStart::beginStep() {
    loadTextTable(G.lang);
}

void RoomStart::endStep() {
    Audio& audio = world().services.audio;
    audio.startTracks({"snd_music_1", "snd_music_2", "snd_music_3"}, 100);
    audio.setTrackGain("snd_music_1", G.volMus1);
    audio.setTrackGain("snd_music_2", G.volMus2);
    audio.setTrackGain("snd_music_3", G.volMus3);

    Window& window = world().services.window;
    if (!window.fullscreen())
        window.center();
    // Only a start straight into the run needs this, and it must happen before the room change; an
    // empty function is skipped.
    if (launch.firstRoom == rm_game && prepareDirectRun_)
        prepareDirectRun_();
    world().gotoRoom(launch.firstRoom);
    destroy();
    if (window.hasFocus())
        window.warpPointer(window.width() / 2, window.height() / 2);
}

} // namespace md
