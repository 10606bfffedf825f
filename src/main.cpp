// Moondash: command line, backends, and the frame loop.

#include "app/Game.hpp"
#include "app/HeadlessGame.hpp"
#include "app/Report.hpp"
#include "platform/Version.hpp"
#include "platform/audio/OpenAudio.hpp"
#include "platform/data/DataDir.hpp"
#include "platform/files/SafeFile.hpp"
#include "platform/files/SaveDir.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/OpenHttp.hpp"
#include "platform/runtime/FramePacer.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "shell/GameFonts.hpp"
#include "shell/Launch.hpp"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <optional>
#include <string>

namespace {

struct Options {
    bool headless = false;
    long frames = 600;
    std::optional<uint64_t> seed;
    std::string script, report, trace;
};

void usage() {
    std::puts("usage: moondash [--data-dir DIR] [--seed N] [--windowed | --fullscreen]\n"
              "                [--platform-class N] [--autoplay] [--verbose]\n"
              "       moondash --headless --frames N [--room game|menu] [--script FILE]\n"
              "                [--report FILE] [--trace FILE] [--seed N] [--data-dir DIR]");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--frames")
            o.frames = std::stol(value());
        else if (a == "--seed")
            o.seed = std::stoull(value());
        else if (a == "--script")
            o.script = value();
        else if (a == "--report")
            o.report = value();
        else if (a == "--trace")
            o.trace = value();
        else if (a == "--data-dir")
            md::launch.dataDir = value();
        else if (a == "--platform-class")
            md::launch.platformClass = std::stoi(value());
        else if (a == "--windowed")
            md::launch.fullscreen = 0;
        else if (a == "--fullscreen")
            md::launch.fullscreen = 1;
        else if (a == "--verbose" || a == "-v")
            md::setLogVerbose(true);
        else if (a == "--autoplay")
            md::launch.autoplay = true;
        else if (a == "--room") {
            const std::string r = value();
            if (r == "game")
                md::launch.firstRoom = md::rm_game;
            else if (r == "menu")
                md::launch.firstRoom = md::rm_menu;
            else
                throw std::invalid_argument("unknown room " + r);
        } else if (a == "--version") {
            std::printf("moondash %.*s\n", static_cast<int>(md::kGameVersion.size()),
                        md::kGameVersion.data());
            std::exit(0);
        } else if (a == "--help" || a == "-h") {
            usage();
            std::exit(0);
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    }
    return true;
}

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
bool loadSprites(md::SpriteBank& sprites) {
    md::loadAllManifests(sprites, md::assetDir());
    for (const auto& e : sprites.errors())
        md::logError(md::LogCategory::Assets, e);
    return sprites.errors().empty();
}

int runHeadless(const Options& o) {
    md::InputScript script;
    if (!o.script.empty()) {
        script = md::InputScript::load(o.script);
        for (const auto& e : script.errors)
            std::fprintf(stderr, "%s: %s\n", o.script.c_str(), e.c_str());
        // A script with a typo would play a different game and pass unnoticed.
        if (!script.errors.empty())
            return 2;
    }
    md::HeadlessGame game(o.seed.value_or(1));
    md::Input& input = game.input();
    std::ofstream trace;
    if (!o.trace.empty())
        trace.open(o.trace, std::ios::binary);
    for (long f = 1; f <= o.frames && !game.world().ending(); ++f) {
        input.beginFrame();
        script.apply(static_cast<uint64_t>(f), input);
        game.frame();
        if (trace)
            trace << md::traceLine(game.world());
    }
    const std::string report = md::fullReport(game.world());
    if (o.report.empty())
        std::fputs(report.c_str(), stdout);
    else if (!md::writeFileAtomic(o.report, report)) {
        std::fprintf(stderr, "cannot write %s\n", o.report.c_str());
        return 1;
    }
    return 0;
}

int runWindowed(const Options& o) {
    // The sound device opens and the effects decode on a worker while the
    // pictures load and the window opens.
    md::quietAudioProbing();
    auto pendingAudio =
        std::async(std::launch::async, [] { return md::openAudio(md::assetDir() + "/sounds"); });
    md::SpriteBank sprites;
    sprites.releasePixelsOnUpload();
    if (!loadSprites(sprites))
        return 1;
    md::Fonts fonts;
    md::defineGameFonts(fonts);
    std::string error;
    auto sdl = md::SdlPlatform::open("Moondash", fonts, error);
    if (!sdl) {
        std::fprintf(stderr, "moondash: %s\n", error.c_str());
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
    while (!world.ending()) {
        input.beginFrame();
        if (!sdl->pumpEvents(input))
            break;
        game.frame();
        sdl->renderer().present(canvas, world.portWidth(), world.portHeight());
        pacer.wait(world.roomSpeed());
        world.fpsReal = pacer.achievedFps();
        world.fpsUncapped = pacer.uncappedFps();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        parse(argc, argv, o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moondash: %s\n", e.what());
        usage();
        return 2;
    }
    if (md::launch.dataDir == ".")
        md::launch.dataDir = md::defaultSaveDir();
    if (!dataReady())
        return 1;
    return o.headless ? runHeadless(o) : runWindowed(o);
}
