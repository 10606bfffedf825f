// moondash_screens --src DATA --out DIR --size WxH [--lang CODE] [--figures DIR]: plays the
// game frame by frame in a real window of W x H (scripts/screenshots.sh runs it
// under Xvfb) and saves what the window shows as DIR/NAME-WxH.png: the menu, its
// three panels, a run in its soft, normal and hard phases (and with the debug
// overlay), and the results. The run plays itself; THC reaches the meter the
// way pickups send it, so each phase comes in seconds. With --figures, each run
// shot is also painted without the runner, without the walkers and without the
// pickups, into that folder (scripts/contrast.py measures their outlines from
// the differences).

#include "app/Game.hpp"
#include "common/CommandLine.hpp"
#include "common/Image.hpp"
#include "menu/MenuLayout.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/runtime/HeadlessServices.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "shell/GameFonts.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: moondash_screens --src DATA --out DIR --size WxH [--lang CODE] [--figures DIR]\n"
    "  plays the game from the data folder DATA (holding assets/ and fonts/) in a W x H\n"
    "  window and saves the menu, its panels, a run's three phases, the debug overlay\n"
    "  and the results as DIR/NAME-WxH.png; --lang picks the game's language; --figures\n"
    "  FIGS also paints each run shot without each kind of figure, as\n"
    "  FIGS/NAME-WxH-without-KIND.png (KIND: runner, walkers, pickups), and without\n"
    "  their fading trails and flashes as FIGS/NAME-WxH-without-KIND-ghosts.png\n";

// The figures whose outlines are measured, by the names of their pictures.
struct Figure {
    const char* kind;
    std::vector<std::string_view> prefixes;
};
const Figure kFigures[] = {
    {"runner", {"spr_player_"}}, {"walkers", {"spr_enemy"}}, {"pickups", {"spr_marihuana1"}}};

bool isFigure(const Figure& f, std::string_view asset) {
    for (std::string_view p : f.prefixes)
        if (asset.substr(0, p.size()) == p && asset != "spr_player_smoke")
            return true;
    return false;
}

// A frame's calls again, but for the pictures of one kind of figure: the figure
// itself, or its ghosts (its fading trails and bright flashes).
void copyWithout(const md::Canvas& from, md::Canvas& to, const Figure& f, bool ghosts) {
    to.beginFrame();
    for (const md::DrawCmd& d : from.commands()) {
        if (d.space == md::Space::World)
            to.setWorldSpace(d.view);
        else
            to.setGuiSpace();
        to.setGrid(d.grid);
        to.setBlend(d.blend);
        switch (d.kind) {
        case md::DrawCmd::Kind::Sprite:
            if (!isFigure(f, d.asset) || ghosts != (d.alpha < 1 || d.blend != md::Blend::Normal))
                to.sprite(md::spriteDrawOf(d));
            break;
        case md::DrawCmd::Kind::Rect:
            to.rectCorners(d.x, d.y, d.x2, d.y2, d.colors, d.alpha);
            if (d.outline)
                to.rect(d.x, d.y, d.x2, d.y2, d.colors[0], d.alpha, true);
            break;
        case md::DrawCmd::Kind::Line:
            to.line(d.x, d.y, d.x2, d.y2, d.lineWidth, d.colors[0], d.alpha);
            break;
        case md::DrawCmd::Kind::Circle:
            to.circle(d.x, d.y, d.radius, d.colors[0], d.alpha, d.outline);
            break;
        case md::DrawCmd::Kind::Text:
            to.text(d.text, md::textDrawOf(d));
            break;
        case md::DrawCmd::Kind::Quads:
            if (d.sprite)
                for (const md::Quad& q : from.quads(d))
                    to.quad(*d.sprite, q);
            break;
        }
    }
}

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
            std::fprintf(stderr, "moondash_screens: no game data in %s (see --src)\n",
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
    fs::path figures; // empty: no pictures without the figures

    void shot(const std::string& name, bool figured = false) {
        if (figured && !figures.empty())
            for (const Figure& f : kFigures)
                for (const bool ghosts : {false, true}) {
                    md::Canvas without(sprites, fonts);
                    copyWithout(sv->canvas, without, f, ghosts);
                    save(without,
                         figures / (name + "-" + std::to_string(w) + "x" + std::to_string(h) +
                                    "-without-" + f.kind + (ghosts ? "-ghosts" : "") + ".png"));
                }
        save(sv->canvas, out / (name + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png"));
    }
    void save(const md::Canvas& canvas, const fs::path& file) {
        tools::Image picture(w, h);
        md::World& world = game->world();
        renderer->paint(canvas, world.portWidth(), world.portHeight());
        const bool read = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32,
                                               picture.px.data(), w * 4) == 0;
        SDL_RenderPresent(sdl);
        const std::string err = read ? tools::saveOpaquePng(picture, file.string())
                                     : std::string("cannot read the window: ") + SDL_GetError();
        if (!err.empty()) {
            std::fprintf(stderr, "moondash_screens: %s\n", err.c_str());
            ++failures;
        } else {
            std::printf("%s\n", file.string().c_str());
        }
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
    const tools::CommandLine c =
        tools::parseOrExit(argc, argv, "moondash_screens", kUsage, {"size", "lang", "figures"});
    int width = 0, height = 0;
    char rest = 0;
    if (std::sscanf(c.option("size").c_str(), "%dx%d%c", &width, &height, &rest) != 2 ||
        width <= 0 || height <= 0) {
        std::fprintf(stderr, "moondash_screens: --size takes WIDTHxHEIGHT, as 1920x1080\n%s",
                     kUsage);
        return 2;
    }
    // The game finds its data where this says, and nowhere else.
    setenv("MOONDASH_DATA", c.src.c_str(), 1);
    Shooter s(width, height, c.out);
    std::error_code ec;
    fs::create_directories(s.out, ec);
    if (const std::string figures = c.option("figures"); !figures.empty()) {
        s.figures = figures;
        fs::create_directories(s.figures, ec);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !s.open()) {
        std::fprintf(stderr, "moondash_screens: no window: %s\n", SDL_GetError());
        return 1;
    }
    const fs::path data = fs::temp_directory_path() / ("moondash-screens-" + std::to_string(s.w));
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    if (const std::string lang = c.option("lang"); !lang.empty()) {
        // The game reads its language from the save folder, as a player's choice.
        fs::create_directories(data / "config", ec);
        if (std::FILE* f = std::fopen((data / "config" / "language.ini").string().c_str(), "w")) {
            std::fprintf(f, "[Language]\nlang=%s\n", lang.c_str());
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
    s.shot("run-soft", true);
    s.tap(md::Key::F3); // the debug overlay over the HUD, then off again
    s.frames(2);
    s.shot("run-debug");
    s.tap(md::Key::F3);
    if (s.reach(&md::Globals::phaseNormal, 60 * 60)) {
        s.frames(40);
        s.shot("run-normal", true);
    } else {
        std::fprintf(stderr, "moondash_screens: the normal phase never came\n");
        ++s.failures;
    }
    if (s.reach(&md::Globals::phaseHard, 60 * 90)) {
        s.frames(30);
        s.shot("run-hard", true);
    } else {
        std::fprintf(stderr, "moondash_screens: the hard phase never came\n");
        ++s.failures;
    }
    s.tap(md::Key::Escape);
    s.frames(120);
    s.shot("results");
    return s.failures ? 1 : 0;
}
