// moondash_screens OUT W H [LANG]: plays the game frame by frame in a real window of
// W x H (scripts/screenshots.sh runs it under Xvfb) and saves what the window
// shows as OUT/NAME-WxH.png: the menu, its three panels, a run in its soft,
// normal and hard phases (and with the debug overlay), and the results. The run plays itself; THC
// reaches the meter the way pickups send it, so each phase comes in seconds.

#include "app/Game.hpp"
#include "menu/MenuLayout.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/runtime/HeadlessServices.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "shell/GameFonts.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Shooter {
    Shooter(int width, int height, fs::path folder) : w(width), h(height), out(std::move(folder)) {}

    int w, h;
    fs::path out;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    md::SpriteBank sprites;
    md::Fonts fonts;
    std::unique_ptr<md::HeadlessServices> sv;
    std::unique_ptr<md::SdlRenderer> renderer;
    std::unique_ptr<md::Game> game;
    int failures = 0;

    bool open() {
        window = SDL_CreateWindow("Moondash", 0, 0, w, h, SDL_WINDOW_BORDERLESS);
        sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (!sdl)
            return false;
        md::loadAllManifests(sprites, md::assetDir());
        for (const std::string& e : sprites.errors())
            std::fprintf(stderr, "moondash_screens: %s\n", e.c_str());
        md::defineGameFonts(fonts);
        if (!sprites.errors().empty() || fonts.face("fnt_04b03_6").glyphs.empty()) {
            std::fprintf(stderr, "moondash_screens: no game data in %s (set MOONDASH_DATA)\n",
                         md::assetDir().c_str());
            return false;
        }
        renderer = std::make_unique<md::SdlRenderer>(sdl, fonts);
        return true;
    }
    void start(const std::string& dataDir, int room, bool autoplay) {
        game.reset();
        sv = std::make_unique<md::HeadlessServices>(sprites, fonts, 7);
        sv->window.setSize(w, h);
        md::launch = md::Launch{};
        md::launch.dataDir = dataDir;
        md::launch.firstRoom = room;
        md::launch.autoplay = autoplay;
        game = std::make_unique<md::Game>(sv->get());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The game's start asks for the window it remembers; this one keeps its size.
            sv->window.setSize(w, h);
            game->frame();
            sv->input.beginFrame();
        }
        md::World& world = game->world();
        renderer->paint(sv->canvas, world.portWidth(), world.portHeight());
        SDL_RenderPresent(sdl);
    }
    void shot(const std::string& name) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        md::World& world = game->world();
        renderer->paint(sv->canvas, world.portWidth(), world.portHeight());
        const bool read = s && SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels,
                                                    s->pitch) == 0;
        SDL_RenderPresent(sdl);
        const fs::path file =
            out / (name + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        if (!read || IMG_SavePNG(s, file.string().c_str()) != 0) {
            std::fprintf(stderr, "moondash_screens: cannot save %s\n", file.string().c_str());
            ++failures;
        } else {
            std::printf("%s\n", file.string().c_str());
        }
        SDL_FreeSurface(s);
    }
    void click(const md::Box& b) {
        md::World& world = game->world();
        const md::Viewport vp = world.viewport();
        sv->input.pointerTo(vp.toWindowX(world.view(), (b.x1 + b.x2) / 2),
                            vp.toWindowY(world.view(), (b.y1 + b.y2) / 2));
        sv->input.mouseDown();
        frames(1);
        sv->input.mouseUp();
    }
    void tap(md::Key k) {
        sv->input.keyDown(k);
        frames(1);
        sv->input.keyUp(k);
    }
    // Feeds THC as pickups do, a lump every second and a half, until the phase holds.
    bool reach(double md::Globals::*phase, int limit) {
        for (int f = 0; f < limit; f += 90) {
            if (md::G.*phase > 0.5)
                return true;
            md::G.toAddTHC += 600;
            frames(90);
        }
        return md::G.*phase > 0.5;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: moondash_screens OUT WIDTH HEIGHT [LANG]\n");
        return 2;
    }
    Shooter s(std::atoi(argv[2]), std::atoi(argv[3]), argv[1]);
    std::error_code ec;
    fs::create_directories(s.out, ec);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !s.open()) {
        std::fprintf(stderr, "moondash_screens: no window: %s\n", SDL_GetError());
        return 1;
    }
    const fs::path data = fs::temp_directory_path() / ("moondash-screens-" + std::to_string(s.w));
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    if (argc == 5) {
        // The game reads its language from the save folder, as a player's choice.
        fs::create_directories(data / "config", ec);
        std::FILE* f = std::fopen((data / "config" / "language.ini").string().c_str(), "w");
        if (f) {
            std::fprintf(f, "[Language]\nlang=%s\n", argv[4]);
            std::fclose(f);
        }
    }

    s.start(data.string(), md::rm_menu, false);
    s.frames(90);
    s.shot("menu");
    using PanelButton = md::Box (*)(const md::RoomMenu&);
    const std::pair<const char*, PanelButton> panels[] = {{"settings", md::configButtonBox},
                                                          {"stats", md::statsButtonBox},
                                                          {"help", md::helpButtonBox}};
    for (const auto& [name, button] : panels) {
        s.click(button(*s.game->world().find<md::RoomMenu>()));
        s.frames(30);
        s.shot(name);
        s.tap(md::Key::Escape);
        s.frames(30);
    }

    s.start(data.string(), md::rm_game, true);
    s.frames(240); // past the opening pan
    s.shot("run-soft");
    s.tap(md::Key::F3); // the debug overlay over the HUD, then off again
    s.frames(2);
    s.shot("run-debug");
    s.tap(md::Key::F3);
    if (s.reach(&md::Globals::phaseNormal, 60 * 60)) {
        s.frames(40);
        s.shot("run-normal");
    } else {
        std::fprintf(stderr, "moondash_screens: the normal phase never came\n");
        ++s.failures;
    }
    if (s.reach(&md::Globals::phaseHard, 60 * 90)) {
        s.frames(30);
        s.shot("run-hard");
    } else {
        std::fprintf(stderr, "moondash_screens: the hard phase never came\n");
        ++s.failures;
    }
    s.tap(md::Key::Escape);
    s.frames(120);
    s.shot("results");
    return s.failures ? 1 : 0;
}
