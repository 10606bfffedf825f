// Cost of a rendered frame of a run at 1920x1080 through SDL's renderer, with no
// screen: SDL's dummy video (the software renderer) unless SDL_VIDEODRIVER says
// otherwise (offscreen gives OpenGL through EGL).

#include "app/Game.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/net/Http.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "shell/GameFonts.hpp"
#include "shell/Launch.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

struct RenderedRun {
    md::SpriteBank sprites;
    md::Fonts fonts;
    std::unique_ptr<md::SdlPlatform> sdl;
    std::unique_ptr<md::Canvas> canvas;
    md::SilentAudio audio;
    md::Input input;
    md::OfflineHttp http;
    md::Random random{42};
    std::unique_ptr<md::Game> game;

    RenderedRun() {
        if (!std::getenv("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        md::loadAllManifests(sprites, md::assetDir());
        md::defineGameFonts(fonts);
        std::string error;
        sdl = md::SdlPlatform::open("Moondash", fonts, error);
        if (!sdl)
            return;
        canvas = std::make_unique<md::Canvas>(sprites, fonts);
        const auto dir = std::filesystem::temp_directory_path() / "moondash-render-bench";
        std::filesystem::create_directories(dir);
        md::launch = md::Launch{};
        md::launch.dataDir = dir.string();
        md::launch.firstRoom = md::rm_game;
        md::launch.autoplay = true; // a run that goes on, not the results screen
        game = std::make_unique<md::Game>(
            md::Services{*canvas, audio, input, sdl->window(), http, sprites, random});
        for (int i = 0; i < 120; ++i) // past start-up and the opening pan
            frame();
        // Start-up sized the window from the (dummy) display; the bench wants 1080p.
        sdl->window().setSize(1920, 1080);
        frame();
    }

    void frame() {
        input.beginFrame();
        sdl->pumpEvents(input);
        game->frame();
        present();
    }
    void present() {
        md::World& w = game->world();
        auto& r = dynamic_cast<md::SdlRenderer&>(sdl->renderer());
        r.paint(*canvas, w.portWidth(), w.portHeight());
        // A GPU driver queues the work and returns; reading a pixel waits for it.
        Uint32 px = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
        SDL_RenderPresent(r.sdl());
    }
};

void report(benchmark::State& state, RenderedRun& run) {
    state.counters["window_w"] = run.sdl->window().width();
    state.counters["window_h"] = run.sdl->window().height();
    state.counters["draw_calls"] = static_cast<double>(run.canvas->commands().size());
    state.counters["entities"] = static_cast<double>(run.game->world().liveCount());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(dynamic_cast<md::SdlRenderer&>(run.sdl->renderer()).sdl(), &info);
    state.SetLabel(info.name ? info.name : "?");
}

// A whole frame as the windowed loop runs it: events, the game's frame, the paint.
void BM_RenderedRunFrame(benchmark::State& state) {
    RenderedRun run;
    if (!run.game) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state)
        run.frame();
    report(state, run);
}
BENCHMARK(BM_RenderedRunFrame)->Unit(benchmark::kMillisecond);

// The paint alone, the same recorded frame over and over.
void BM_PaintRunFrame(benchmark::State& state) {
    RenderedRun run;
    if (!run.game) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state)
        run.present();
    report(state, run);
}
BENCHMARK(BM_PaintRunFrame)->Unit(benchmark::kMillisecond);

} // namespace
