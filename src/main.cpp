// Moondash: command line, backends, and the frame loop.

#include "app/CommandLine.hpp"
#include "app/FrameLog.hpp"
#include "app/Game.hpp"
#include "app/HeadlessGame.hpp"
#include "app/Report.hpp"
#include "app/ReportFrame.hpp"
#include "platform/Version.hpp"
#include "platform/audio/OpenAudio.hpp"
#include "platform/data/DataDir.hpp"
#include "platform/files/Ini.hpp"
#include "platform/files/SafeFile.hpp"
#include "platform/files/SaveDir.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/OpenHttp.hpp"
#include "platform/runtime/Console.hpp"
#include "platform/runtime/FramePacer.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "shell/GameFonts.hpp"
#include "shell/GameSounds.hpp"
#include "shell/Launch.hpp"
#include "shell/Rooms.hpp"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <optional>
#include <string>

namespace {

// The game's data is there and readable; if not, why, naming the path.
bool dataReady() {
    const md::DataSearch found = md::findDataDir();
    if (found.dir.empty()) {
        std::string places;
        for (const std::string& t : found.tried)
            places += (places.empty() ? "" : ", ") + t;
        md::logError(md::LogCategory::Assets,
                     "cannot find the game's data (assets/ and fonts/) in " + places +
                         "; set MOONDASH_DATA to the folder that holds them");
        return false;
    }
    if (const std::string why = md::dataProblem(found.dir); !why.empty()) {
        md::logError(md::LogCategory::Assets, why);
        return false;
    }
    return true;
}

// A picture that cannot be read stops the start: a game without it would show a
// black window and say nothing.
bool spritesLoaded(const md::SpriteBank& sprites) {
    for (const auto& e : sprites.errors())
        md::logError(md::LogCategory::Assets, e);
    return sprites.errors().empty();
}

// So does a font: without it every text would vanish.
bool fontsLoaded(md::Fonts& fonts) {
    const std::vector<std::string> problems = fonts.problems();
    for (const std::string& p : problems)
        md::logError(md::LogCategory::Assets, p);
    return problems.empty();
}

int runHeadless(const md::CommandLine& o) {
    md::InputScript script;
    if (!o.script.empty()) {
        script = md::InputScript::load(o.script);
        for (const auto& e : script.errors)
            md::logError(md::LogCategory::Input, o.script + ": " + e);
        // A script with a typo would play a different game and pass unnoticed.
        if (!script.errors.empty())
            return 2;
    }
    md::HeadlessGame game(o.seed.value_or(1), md::Pictures::Skipped);
    // A picture that does not decode changes the masks, and so the game.
    for (const auto& e : game.sprites().errors())
        md::logError(md::LogCategory::Assets, e);
    if (!game.sprites().errors().empty() || !fontsLoaded(game.fonts()))
        return 1;
    md::Input& input = game.input();
    std::ofstream trace;
    if (!o.trace.empty())
        trace.open(o.trace, std::ios::binary);
    for (long f = 1; f <= o.frames && !game.world().ending(); ++f) {
        input.beginFrame();
        script.apply(static_cast<uint64_t>(f), input);
        game.frame();
        if (trace)
            trace << md::frameState(game.world());
    }
    const std::string report = md::fullReport(game.world());
    if (o.report.empty())
        std::fputs(report.c_str(), stdout);
    else if (std::string why; !md::writeFileAtomic(o.report, report, &why)) {
        md::logError(md::LogCategory::Files,
                     "cannot write the report " + o.report + " (" + why + ")");
        return 1;
    }
    return 0;
}

// The run stops in a background window; the menu may go on, silent.
bool pauseWhenAway() {
    const md::Ini screen = md::Ini::load(md::savePath("config/screen.ini"));
    return screen.number("Screen", "pauseOnFocusLoss", 1) > 0.5;
}

int runWindowed(const md::CommandLine& o, md::FrameLog::Clock::time_point started) {
    md::Fonts fonts;
    md::defineGameFonts(fonts);
    if (!fontsLoaded(fonts))
        return 1;
    // Nothing else starts, not even the sound device's probing, without a display.
    if (std::string why; !md::SdlPlatform::startVideo(why)) {
        md::logError(md::LogCategory::Video, why);
        return 1;
    }
    // The sound device opens and the effects decode on a worker while the
    // pictures load and the window opens.
    md::quietAudioProbing();
    md::startAudioSystem();
    auto pendingAudio = std::async(std::launch::async, [] {
        return md::openAudio(md::assetDir() + "/sounds", md::kGameSounds);
    });
    // The pictures decode on workers while the window and its renderer open.
    md::SpriteBank sprites;
    sprites.releasePixelsOnUpload();
    md::preparePictureDecoding();
    auto pendingSprites = std::async(std::launch::async,
                                     [&sprites] { md::loadAllManifests(sprites, md::assetDir()); });
    std::string error;
    auto sdl = md::SdlPlatform::open("Moondash", fonts, error);
    pendingSprites.get();
    if (!spritesLoaded(sprites))
        return 1;
    if (!sdl) {
        md::logError(md::LogCategory::Video, error);
        return 1;
    }
    md::FrameLog frameLog(o.frameLog, started);
    if (!o.frameLog.empty() && !frameLog.open()) {
        md::logError(md::LogCategory::Files, "cannot write the frame log " + o.frameLog);
        return 1;
    }
    md::Canvas canvas(sprites, fonts);
    auto audio = pendingAudio.get();
    auto http = md::openHttp();
    md::Input input;
    md::Random random(o.seed.value_or(md::systemSeed()));
    md::Game game({canvas, *audio, input, sdl->window(), *http, sprites, random});
    md::FramePacer pacer;
    md::World& world = game.world();
    const bool pauseAway = pauseWhenAway();
    bool vsync = false, muted = false;
    while (!world.ending()) {
        input.beginFrame();
        if (!sdl->pumpEvents(input))
            break;
        const bool away = sdl->away();
        if (away != muted)
            audio->setMuted(muted = away);
        if (away && pauseAway && world.room() == md::rm_game) {
            // No frame advances, so the run's clock stands still; the pacer starts
            // afresh on the way back rather than counting the pause as one frame.
            sdl->idle(100);
            pacer.resume();
            continue;
        }
        game.frame();
        const double fps = world.roomSpeed();
        const int hz = sdl->refreshHz();
        if (const bool want = md::vsyncSuits(fps, hz); want != vsync)
            vsync = sdl->setVsync(want) && want;
        sdl->renderer().present(canvas, world.portWidth(), world.portHeight());
        frameLog.presented();
        // The start-up room's frame shows nothing: the menu's first picture
        // follows it at once rather than a frame's wait later.
        if (world.frameNumber() == 1)
            pacer.resume();
        else
            pacer.wait(fps, vsync && md::refreshMatches(fps, hz));
        world.fpsReal = pacer.achievedFps();
        world.fpsUncapped = pacer.uncappedFps();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto started = md::FrameLog::Clock::now();
    md::useParentConsole();
    md::CommandLine o;
    const md::ParseOutcome parsed = md::parseCommandLine(argc, argv, o);
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    if (parsed.exitCode)
        return *parsed.exitCode;
    md::setLogVerbose(o.verbose);
    if (o.dataDir) {
        md::launch.dataDir = *o.dataDir;
    } else {
        const md::SaveFolder folder = md::defaultSaveFolder();
        md::launch.dataDir = folder.dir;
        if (folder.dir.empty())
            md::logWarning(md::LogCategory::Files,
                           "no save folder: " + folder.problem +
                               "; settings and records are not saved this time (--data-dir DIR "
                               "keeps them in DIR)");
    }
    md::launch.platformClass = o.platformClass;
    md::launch.fullscreen = o.fullscreen;
    md::launch.firstRoom = o.gameRoom ? md::rm_game : md::rm_menu;
    md::launch.autoplay = o.autoplay;
    md::launch.updateServer = o.updateServer;
    if (!dataReady())
        return 1;
    md::logInfo(md::LogCategory::Game,
                "moondash " + std::string(md::kGameVersion) + ": data from " + md::dataDir() +
                    "; settings and records in " +
                    (md::launch.dataDir.empty() ? std::string("no folder (not saved)")
                                                : md::launch.dataDir));
    return o.headless ? runHeadless(o) : runWindowed(o, started);
}
