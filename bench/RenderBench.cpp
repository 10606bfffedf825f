// What painting a run's frame costs through SDL's renderers, at the window size
// it claims, against clearing and presenting an empty frame of that size in the
// same run. The window is made at that size (SDL's offscreen video: OpenGL
// through EGL, and the software renderer on the same window), so every pixel
// counted is drawn. The run is a self-played one replayed from its inputs, so
// the automatic player's planning is not in the figures.
//
//   moondash_bench_renderbench [--benchmark_filter=Paint]
//
// Arguments: window width, height, renderer (0 OpenGL, 1 software).

#include "app/Game.hpp"
#include "app/HeadlessGame.hpp"
#include "platform/runtime/HeadlessServices.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "shell/GameFonts.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr uint64_t kSeed = 42;
constexpr int kWarmFrames = 300; // past the pan, a few chunks in
constexpr int kFrames = 900;     // the replayed run, 15 s

struct Held {
    bool up = false, down = false;
};

void startRun(const std::string& dir, bool autoplay) {
    md::launch = md::Launch{};
    md::launch.dataDir = dir;
    md::launch.firstRoom = md::rm_game;
    md::launch.autoplay = autoplay;
}

std::string benchDir() {
    const auto dir = std::filesystem::temp_directory_path() / "moondash-render-bench";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The held flags the automatic player left after each frame of a run.
const std::vector<Held>& recordedRun() {
    static const std::vector<Held> held = [] {
        startRun(benchDir(), true);
        md::HeadlessGame game(kSeed);
        std::vector<Held> out;
        for (int f = 0; f < kWarmFrames + kFrames; ++f) {
            game.frame();
            out.push_back({md::G.control_click_keep > 0.5, md::G.control_leftSide_keep > 0.5});
        }
        return out;
    }();
    return held;
}

double ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A window of the claimed size with one of SDL's renderers, and the run replayed
// on the game's own services, painted by the game's renderer.
struct PaintedRun {
    int w, h;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    md::SpriteBank sprites;
    md::Fonts fonts;
    std::unique_ptr<md::HeadlessServices> sv;
    std::unique_ptr<md::SdlRenderer> renderer;
    std::unique_ptr<md::Game> game;
    int frame = 0;
    std::string error;

    PaintedRun(int width, int height, bool software) : w(width), h(height) {
        if (!std::getenv("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        sdl = window ? SDL_CreateRenderer(
                           window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
                     : nullptr;
        if (!sdl) {
            error = SDL_GetError();
            return;
        }
        const std::vector<Held>& held = recordedRun();
        sprites.releasePixelsOnUpload();
        md::loadAllManifests(sprites, md::assetDir());
        md::defineGameFonts(fonts);
        sv = std::make_unique<md::HeadlessServices>(sprites, fonts, kSeed);
        sv->window.setSize(w, h);
        renderer = std::make_unique<md::SdlRenderer>(sdl, fonts);
        startRun(benchDir(), false);
        game = std::make_unique<md::Game>(sv->get());
        (void)held;
        while (frame < kWarmFrames)
            step();
    }
    ~PaintedRun() {
        game.reset();
        renderer.reset();
        if (sdl)
            SDL_DestroyRenderer(sdl);
        if (window)
            SDL_DestroyWindow(window);
    }

    // One frame of the run from its recorded inputs, the runner's held keys
    // standing in for the automatic player.
    void step() {
        const std::vector<Held>& held = recordedRun();
        md::Input& in = sv->input;
        in.beginFrame();
        const Held k = frame > 0 ? held[size_t(std::min(frame - 1, int(held.size()) - 1))] : Held{};
        k.up ? in.keyDown(md::Key::Up) : in.keyUp(md::Key::Up);
        k.down ? in.keyDown(md::Key::Down) : in.keyUp(md::Key::Down);
        game->frame();
        ++frame;
    }
    // A GPU driver queues the work and returns; reading a pixel waits for it.
    void finish() {
        Uint32 px = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
        SDL_RenderPresent(sdl);
    }
    void paint() {
        md::World& world = game->world();
        renderer->paint(sv->canvas, world.portWidth(), world.portHeight());
        finish();
    }
    void clearOnly() {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        finish();
    }

    void report(benchmark::State& state) const {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdl, &ow, &oh);
        state.counters["painted_w"] = ow;
        state.counters["painted_h"] = oh;
        state.counters["draw_calls"] = double(sv->canvas.commands().size());
        state.counters["alive"] = md::G.death > 0.5 ? 0 : 1;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl, &info);
        state.SetLabel(info.name ? info.name : "?");
    }
};

// The paint of one recorded frame, over and over; first the baseline, clearing
// and presenting the same window, so the ratio is of one moment of the machine.
void BM_PaintRunFrame(benchmark::State& state) {
    PaintedRun run(int(state.range(0)), int(state.range(1)), state.range(2) == 1);
    if (!run.game) {
        state.SkipWithError(("no renderer: " + run.error).c_str());
        return;
    }
    std::vector<double> base, paint;
    for (int i = 0; i < 60; ++i) {
        const auto t = std::chrono::steady_clock::now();
        run.clearOnly();
        base.push_back(ms(std::chrono::steady_clock::now() - t));
    }
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        run.paint();
        paint.push_back(ms(std::chrono::steady_clock::now() - t));
    }
    run.report(state);
    state.counters["paint_ms"] = median(paint);
    state.counters["baseline_ms"] = median(base);
    state.counters["ratio"] = median(base) > 0 ? median(paint) / median(base) : 0;
}

// Whole frames as the windowed loop runs them, less the event pump and the
// pacing: the game's frame of the replayed run and its paint.
void BM_RunFrame(benchmark::State& state) {
    PaintedRun run(int(state.range(0)), int(state.range(1)), state.range(2) == 1);
    if (!run.game) {
        state.SkipWithError(("no renderer: " + run.error).c_str());
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        run.step();
        run.paint();
        frames.push_back(ms(std::chrono::steady_clock::now() - t));
    }
    run.report(state);
    state.counters["frame_ms"] = median(frames);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int software : {0, 1})
        for (auto [w, h] : {std::pair{1280, 800}, {1920, 1080}, {3840, 2160}})
            b->Args({w, h, software});
}

BENCHMARK(BM_PaintRunFrame)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_RunFrame)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(kFrames - 1);

} // namespace
