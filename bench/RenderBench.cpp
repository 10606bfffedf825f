// What painting a run's frames costs through SDL's renderers, at the window
// size it claims, against the least a frame of that window costs, in the same
// run: clearing and presenting it, and copying one texture of the art's grid
// size over all of it. The window is made at that size (SDL's offscreen video
// by default, OpenGL through EGL; under a display with SDL_VIDEODRIVER=x11), so
// every pixel counted is drawn. The run is a self-played one replayed from its
// inputs, so the automatic player's planning is not in the figures; its frames
// are painted in order, each once, as the windowed game paints them, so that
// the frame-to-frame changes (text made, textures first used, a busier screen)
// show in the p99 and the worst.
//
//   moondash_bench_renderbench [--benchmark_filter=Paint]
//
// Arguments: window width, height, renderer (0 OpenGL, 1 software), the run's
// frame painting starts at, how many particles are kept alive in the view and
// of which kind (0 the digit 9's big squares, 1 the slide's dust).

#include "FrameTimes.hpp"
#include "app/Game.hpp"
#include "app/HeadlessGame.hpp"
#include "fx/ParticleCatalogue.hpp"
#include "platform/particles/Particles.hpp"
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
constexpr int kWarmFrames = 300;  // past the pan, a few chunks in
constexpr int kRunFrames = 36000; // ten minutes
constexpr int kTimedFrames = 900; // BM_RunFrame: 15 s of the run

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

// The flags the automatic player left after each frame of a ten-minute run.
const std::vector<Held>& recordedRun() {
    static const std::vector<Held> held = [] {
        startRun(benchDir(), true);
        md::HeadlessGame game(kSeed);
        std::vector<Held> out;
        for (int f = 0; f < kRunFrames + kTimedFrames; ++f) {
            game.input().beginFrame();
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

// Wall and main-thread CPU time of one call, in milliseconds.
struct Timed {
    std::vector<double> wall, cpu;
    template <class F> void operator()(F&& f) {
        const auto t = std::chrono::steady_clock::now();
        const double c = bench::FrameTimes::now();
        f();
        cpu.push_back((bench::FrameTimes::now() - c) / 1000);
        wall.push_back(ms(std::chrono::steady_clock::now() - t));
    }
};

// The particles kept alive: the digit 9's big translucent squares, the ones
// that cover the most, or the slide's one-pixel dust, the commonest; and how
// many frames each lives, so a burst of n / life a frame keeps about n alive.
const md::ParticleType& particleType(int kind) {
    double md::Globals::*handle = kind == 0 ? &md::Globals::Particle9 : &md::Globals::pt_slide;
    return std::find_if(md::kParticleCatalogue.begin(), md::kParticleCatalogue.end(),
                        [&](const md::CatalogueEntry& e) { return e.handle == handle; })
        ->type;
}
constexpr int kParticleLife[] = {34, 15};

// A window of the claimed size with one of SDL's renderers, and the run replayed
// on the game's own services, painted by the game's renderer.
struct PaintedRun {
    int w, h;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* grid = nullptr; // the bare picture's texture
    md::SpriteBank sprites;
    md::Fonts fonts;
    std::unique_ptr<md::HeadlessServices> sv;
    std::unique_ptr<md::SdlRenderer> renderer;
    std::unique_ptr<md::Game> game;
    int frame = 0;
    std::string error;

    double ps = -1, particleKind = -1; // a system kept at `perBurst` a frame, if any
    int perBurst = 0;

    PaintedRun(int width, int height, bool software, int atFrame = kWarmFrames, int particles = 0,
               int kind = 0)
        : w(width), h(height) {
        if (!std::getenv("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        // Shown where there is a display: a window system may skip drawing a hidden one.
        const bool offscreen = std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
        window = SDL_CreateWindow("bench", 0, 0, w, h, offscreen ? SDL_WINDOW_HIDDEN : 0);
        sdl = window ? md::openWindowRenderer(window, software) : nullptr;
        if (!sdl) {
            error = SDL_GetError();
            return;
        }
        grid = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 192, 108);
        SDL_SetTextureBlendMode(grid, SDL_BLENDMODE_NONE);
        recordedRun();
        sprites.releasePixelsOnUpload();
        md::loadAllManifests(sprites, md::assetDir());
        md::defineGameFonts(fonts);
        sv = std::make_unique<md::HeadlessServices>(sprites, fonts, kSeed);
        sv->window.setSize(w, h);
        renderer = std::make_unique<md::SdlRenderer>(sdl, fonts);
        startRun(benchDir(), false);
        game = std::make_unique<md::Game>(sv->get());
        while (frame < atFrame)
            step();
        if (particles > 0) {
            md::World& world = game->world();
            ps = md::createParticleSystem(world, -1000);
            particleKind = md::createParticleType(world, particleType(kind));
            perBurst = particles / kParticleLife[kind];
            for (int i = 0; i < kParticleLife[kind] * 2; ++i)
                step();
        }
    }
    ~PaintedRun() {
        game.reset();
        renderer.reset();
        if (grid)
            SDL_DestroyTexture(grid);
        if (sdl)
            SDL_DestroyRenderer(sdl);
        if (window)
            SDL_DestroyWindow(window);
    }

    // One frame of the run from its recorded inputs: keys held as the player
    // held the flags; a stomp lets go of every key, so one still wanted is
    // pressed again.
    void step() {
        const std::vector<Held>& held = recordedRun();
        md::Input& in = sv->input;
        in.beginFrame();
        const Held want = held[size_t(std::min(frame, int(held.size()) - 1))];
        for (auto [key, on] : {std::pair{md::Key::Up, want.up}, {md::Key::Down, want.down}}) {
            if (on && !in.held(key))
                in.keyDown(key);
            else if (!on && in.held(key))
                in.keyUp(key);
        }
        if (perBurst > 0) {
            md::World& world = game->world();
            const md::View& v = world.view();
            md::burstParticles(world, ps, particleKind, v.left + v.width / 2, v.top + v.height / 2,
                               perBurst);
        }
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
    // The least a picture over the whole window costs: a cleared grid-sized
    // texture copied over every pixel by SDL.
    void pictureOnly() {
        SDL_SetRenderTarget(sdl, grid);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_RenderCopy(sdl, grid, nullptr, nullptr);
        finish();
    }

    void report(benchmark::State& state) const {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdl, &ow, &oh);
        state.counters["painted_w"] = ow;
        state.counters["painted_h"] = oh;
        state.counters["draw_calls"] = double(sv->canvas.commands().size());
        state.counters["particles"] = double(md::liveParticles(game->world()));
        state.counters["frame"] = frame;
        state.counters["alive"] = md::G.death > 0.5 ? 0 : 1;
        state.counters["hand_copy"] = renderer->copiedByHand();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl, &info);
        state.SetLabel(info.name ? info.name : "?");
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p / 100 * double(v.size())))];
}

// The run's frames painted in order from frame F, one an iteration: the game's
// frame makes its draw calls (untimed), then the window is cleared and
// presented (the baseline) and the frame is painted and presented, each
// waiting for the window's contents, so that every ratio is of one moment of
// the machine. A bare picture (a cleared grid-sized texture over the whole
// window) is timed every tenth frame beside them. Median, p99 and worst of
// each, in milliseconds of wall time; the CPU ones are the main thread's.
void BM_PaintRun(benchmark::State& state) {
    PaintedRun run(int(state.range(0)), int(state.range(1)), state.range(2) == 1,
                   int(state.range(3)), int(state.range(4)), int(state.range(5)));
    if (!run.game) {
        state.SkipWithError(("no renderer: " + run.error).c_str());
        return;
    }
    for (int i = 0; i < 3; ++i) // the clear's and the bare picture's first use
        run.pictureOnly(), run.clearOnly();
    Timed base, picture, paint;
    double drawCalls = 0;
    for (auto _ : state) {
        run.step();
        drawCalls = std::max(drawCalls, double(run.sv->canvas.commands().size()));
        base([&] { run.clearOnly(); });
        if (run.frame % 10 == 0)
            picture([&] { run.pictureOnly(); });
        paint([&] { run.paint(); });
    }
    run.report(state);
    state.counters["draw_calls"] = drawCalls; // the most in a frame
    const auto put = [&](const char* name, const std::vector<double>& v) {
        const std::string n(name);
        state.counters[n + "_ms"] = median(v);
        state.counters[n + "_p99"] = percentile(v, 99);
        state.counters[n + "_worst"] = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    };
    put("clear", base.wall);
    put("picture", picture.wall);
    put("paint", paint.wall);
    const double bm = median(base.wall), bp = percentile(base.wall, 99);
    state.counters["ratio"] = bm > 0 ? median(paint.wall) / bm : 0;
    state.counters["p99_ratio"] = bp > 0 ? percentile(paint.wall, 99) / bp : 0;
    state.counters["over_picture"] =
        median(picture.wall) > 0 ? median(paint.wall) / median(picture.wall) : 0;
    state.counters["clear_cpu_ms"] = median(base.cpu);
    state.counters["paint_cpu_ms"] = median(paint.cpu);
    state.counters["paint_cpu_p99"] = percentile(paint.cpu, 99);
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

constexpr std::pair<int, int> kSizes[] = {{1280, 800}, {1920, 1080}, {3840, 2160}};

void sizes(benchmark::internal::Benchmark* b) {
    for (int software : {0, 1})
        for (auto [w, h] : kSizes)
            b->Args({w, h, software});
}

// Every size and renderer: 15 s of the run from 5 s in and from 5 minutes in,
// and 5 s from 5 s in with about 1,000, 5,000 and 20,000 particles more of
// each kind kept alive.
constexpr int kPaintFrames = 900;
constexpr int kParticleFrames = 300;
void runStretches(benchmark::internal::Benchmark* b) {
    for (int software : {0, 1})
        for (auto [w, h] : kSizes)
            for (int f : {kWarmFrames, 18000})
                b->Args({w, h, software, f, 0, 0});
}
void particleLoads(benchmark::internal::Benchmark* b) {
    for (int software : {0, 1})
        for (auto [w, h] : kSizes)
            for (int kind : {0, 1})
                for (int n : {1000, 5000, 20000})
                    b->Args({w, h, software, kWarmFrames, n, kind});
}

BENCHMARK(BM_PaintRun)
    ->Apply(runStretches)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPaintFrames);
BENCHMARK(BM_PaintRun)
    ->Apply(particleLoads)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kParticleFrames);
BENCHMARK(BM_RunFrame)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(kTimedFrames - 1);

} // namespace
