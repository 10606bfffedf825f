// Moondash in a web page: the page's backends, and the frame loop on the
// browser's animation frames.

#include "app/Game.hpp"
#include "app/HeadlessGame.hpp"
#include "app/Report.hpp"
#include "platform/Random.hpp"
#include "platform/audio/LateAudio.hpp"
#include "platform/data/DataDir.hpp"
#include "platform/files/Ini.hpp"
#include "platform/files/SafeFile.hpp"
#include "platform/files/SaveDir.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/OpenHttp.hpp"
#include "platform/runtime/FrameDebt.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/web/Page.hpp"
#include "platform/web/SoundLoader.hpp"
#include "shell/GameFonts.hpp"
#include "shell/Launch.hpp"
#include "shell/Rooms.hpp"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

int queryNumber(const std::string& key, int def) {
    const std::string v = md::page::query(key);
    return v.empty() ? def : std::atoi(v.c_str());
}

// The class of system the page plays as: ?class=N forces one; a touch-first
// device (a coarse pointer, or a touch before any key) plays as the touch
// builds do; any other browser as a desktop without the update check.
int pageClass() {
    const std::string forced = md::page::query("class");
    if (!forced.empty())
        return std::atoi(forced.c_str());
    return md::page::touchFirst() ? 1 : 2;
}

// ?headless=1 plays a headless game in the page as the desktop's --headless
// does (the script comes from window.moondash.script) and publishes its report.
void playHeadless() {
    md::InputScript script = md::InputScript::parse(md::page::query("script-text"));
    md::HeadlessGame game(static_cast<uint64_t>(queryNumber("seed", 1)), md::Pictures::Skipped);
    const long frames = queryNumber("frames", 600);
    for (long f = 1; f <= frames && !game.world().ending(); ++f) {
        game.input().beginFrame();
        script.apply(static_cast<uint64_t>(f), game.input());
        game.frame();
    }
    md::page::publish("headless-report", md::fullReport(game.world()));
}

// The windowed game on the page's backends.
struct PageGame {
    md::SpriteBank sprites;
    md::Fonts fonts;
    std::unique_ptr<md::SdlPlatform> sdl;
    std::unique_ptr<md::Canvas> canvas;
    md::LateAudio audio;
    md::SoundLoader sounds{md::assetDir() + "/sounds"};
    std::unique_ptr<md::Http> http;
    md::Input input;
    std::unique_ptr<md::Random> random;
    std::unique_ptr<md::Game> game;
    md::FrameDebt debt;
    bool shown = false, muted = false, pauseAway = true, classForced = false;
    uint64_t synced = 0;

    std::unique_ptr<md::Game> makeGame() {
        return std::make_unique<md::Game>(
            md::Services{*canvas, audio, input, sdl->window(), *http, sprites, *random});
    }

    // What needs no saves (the pictures, the window) is made while IndexedDB reads.
    bool prepare() {
        md::loadAllManifests(sprites, md::assetDir());
        for (const auto& e : sprites.errors())
            md::logError(md::LogCategory::Assets, e);
        md::defineGameFonts(fonts);
        std::string error;
        md::page::publish("sprites-loaded", std::to_string(md::page::now()));
        sdl = md::SdlPlatform::open("Moondash", fonts, error);
        md::page::publish("window-open", std::to_string(md::page::now()));
        if (!sdl) {
            md::logError(md::LogCategory::Video, error);
            return false;
        }
        canvas = std::make_unique<md::Canvas>(sprites, fonts);
        http = md::openHttp();
        const int seed = queryNumber("seed", 0);
        random = std::make_unique<md::Random>(seed ? uint64_t(seed) : md::systemSeed());
        return true;
    }

    // The game itself, on the saves read back.
    void start() {
        classForced = !md::page::query("class").empty();
        md::launch.platformClass = pageClass();
        game = makeGame();
        const md::Ini screen = md::Ini::load(md::savePath("config/screen.ini"));
        pauseAway = screen.number("Screen", "pauseOnFocusLoss", 1) > 0.5;
        md::page::exposeReport([this] { return md::fullReport(game->world()); });
    }

    // The game's window is the whole page; the renderer scales the view by
    // whole pixels inside it, as on a desktop window of that size.
    void fitPage() {
        int w = 0, h = 0;
        md::page::viewportSize(w, h);
        md::Window& window = sdl->window();
        if (w > 0 && h > 0 && (w != window.width() || h != window.height()))
            window.setSize(w, h);
    }

    // One animation frame of the page: as many rule frames as the time owes.
    void tick() {
        md::World& world = game->world();
        int frames = debt.owed(md::page::now(), world.roomSpeed());
        const bool away = sdl->away() || md::page::hidden();
        if (away != muted)
            audio.setMuted(muted = away);
        if (away && pauseAway && world.room() == md::rm_game) {
            // The run's clock stands still while the player is away; the
            // events still come, to tell when the player is back.
            input.beginFrame();
            sdl->pumpEvents(input);
            debt.forgive();
            return;
        }
        // A touch before any key on a page that took this for a desktop: a
        // touch device after all, and the game starts again as one.
        if (!classForced && md::launch.platformClass != 1 && md::page::touchFirst()) {
            md::launch.platformClass = 1;
            game.reset();
            game = makeGame();
            return;
        }
        if (frames == 0)
            return;
        for (; frames > 0 && !world.ending(); --frames) {
            input.beginFrame();
            sdl->pumpEvents(input);
            game->frame();
        }
        // A page cannot close itself: the Exit button starts the game afresh, at the menu.
        if (world.ending()) {
            md::launch.firstRoom = md::rm_menu;
            game.reset();
            game = makeGame();
            return;
        }
        fitPage();
        sdl->renderer().present(*canvas, world.portWidth(), world.portHeight());
        if (!shown) {
            shown = true;
            md::page::firstFrameShown();
        }
        if (!audio.attached() && md::page::soundsArrived() && sounds.step())
            audio.attach(sounds.take());
        if (md::filesSaved() != synced) {
            synced = md::filesSaved();
            md::page::syncSaves();
        }
    }
};

} // namespace

int main() {
    if (md::page::query("headless") == "1") {
        // A fresh save folder in memory, as every golden replay gets.
        md::launch.dataDir = "/headless-save";
        md::launch.platformClass = 2;
        md::launch.firstRoom = md::page::query("room") == "game" ? md::rm_game : md::rm_menu;
        md::launch.autoplay = md::page::query("autoplay") == "1";
        playHeadless();
        return 0;
    }
    md::launch.dataDir = md::defaultSaveFolder().dir;
    md::page::mountSaves(md::launch.dataDir);
    md::launch.firstRoom = md::page::query("room") == "game" ? md::rm_game : md::rm_menu;
    md::launch.autoplay = md::page::query("autoplay") == "1";
    static PageGame page;
    if (!page.prepare())
        return 1;
    static bool started = false;
    // The game starts once the saves are read back: its first frame sees the records.
    md::page::runFrames([] {
        if (!started) {
            if (!md::page::savesReady())
                return;
            started = true;
            page.start();
        }
        page.tick();
    });
    return 0;
}
