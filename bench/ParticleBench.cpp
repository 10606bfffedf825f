// Cost of 1,000, 5,000 or 20,000 live particles in a frame: aging, moving and
// recording them headless, and painting them through the SDL renderer into an
// offscreen target. Every iteration also runs the same room with its particle
// system empty, and the figures of record are the particles' own: the loaded
// frame's median less the empty one's, so that the fixed cost of the room and
// of the picture (one grid pixel drawn in both, so that both have one) does not
// count as theirs.

#include "fx/ParticleCatalogue.hpp"
#include "platform/particles/Particles.hpp"
#include "platform/runtime/HeadlessServices.hpp"
#include "platform/runtime/World.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "shell/GameFonts.hpp"
#include "shell/Globals.hpp"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

// The digit 9's big translucent squares, and the slide's one-pixel dust.
struct Load {
    double md::Globals::*handle;
    int lifeFrames; // a burst of n / lifeFrames a frame keeps about n alive
};
constexpr Load kLoads[] = {{&md::Globals::Particle9, 34}, {&md::Globals::pt_slide, 15}};

const md::ParticleType& typeOf(const Load& l) {
    return std::find_if(md::kParticleCatalogue.begin(), md::kParticleCatalogue.end(),
                        [&](const md::CatalogueEntry& e) { return e.handle == l.handle; })
        ->type;
}

// A room with one system kept at about n particles of one type.
struct Scene {
    md::SpriteBank sprites;
    md::Fonts fonts;
    md::HeadlessServices sv{sprites, fonts, 42};
    md::World world{sv.get()};
    double ps = -1, type = -1;
    int perFrame;

    // live 0: the same room and system, never fed.
    Scene(const Load& load, int live) : perFrame(live / load.lifeFrames) {
        md::loadAllManifests(sprites, md::assetDir());
        md::defineGameFonts(fonts);
        world.defineRoom(0, {"rm_bench", 192, 108, 192, 108, {}});
        world.startIn(0);
        ps = md::createParticleSystem(world, -1000);
        type = md::createParticleType(world, typeOf(load));
        for (int i = 0; i < 60; ++i)
            frame();
    }
    void frame() {
        md::burstParticles(world, ps, type, 96, 54, perFrame);
        world.frame();
    }
    double live() const { return static_cast<double>(md::liveParticles(world)); }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Wall microseconds of each call, for the empty room and the loaded one.
struct Paired {
    std::vector<double> empty, loaded;
    template <class F> static double time(F&& f) {
        const auto t = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t)
            .count();
    }
    // The benchmark's own time is the loaded frame's; the counters are in
    // microseconds: the empty frame, the loaded one, the particles' share and
    // what one particle costs.
    void report(benchmark::State& state, double live) const {
        const double e = median(empty), l = median(loaded);
        state.counters["empty_us"] = e;
        state.counters["loaded_us"] = l;
        state.counters["particles_us"] = l - e;
        state.counters["us_per_particle"] = live > 0 ? (l - e) / live : 0;
        state.counters["particles"] = live;
    }
};

// range(0): 0 the digit 9's squares, 1 the slide's dust; range(1): how many live.
void BM_ParticlesHeadless(benchmark::State& state) {
    Scene s(kLoads[state.range(0)], int(state.range(1)));
    Scene none(kLoads[state.range(0)], 0);
    Paired p;
    for (auto _ : state) {
        p.empty.push_back(Paired::time([&] { none.frame(); }));
        const double t = Paired::time([&] { s.frame(); });
        p.loaded.push_back(t);
        state.SetIterationTime(t / 1e6);
    }
    p.report(state, s.live());
}
BENCHMARK(BM_ParticlesHeadless)
    ->ArgsProduct({{0, 1}, {1000, 5000, 20000}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// As above, then the software renderer into a target of range(2) x range(2) * 9 / 16
// pixels: the run view at one and at ten screen pixels per world pixel.
void BM_ParticlesPainted(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    const int w = static_cast<int>(state.range(2)), h = w * 9 / 16;
    SDL_Window* win = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r =
        SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(r, target);
    {
        Scene s(kLoads[state.range(0)], int(state.range(1)));
        Scene none(kLoads[state.range(0)], 0);
        md::SdlRenderer renderer(r, s.fonts), emptyRenderer(r, none.fonts);
        // SDL queues drawing until the frame is shown; without a flush the
        // queue would only grow and nothing would be rasterised.
        // One grid pixel in both rooms: without anything on the grid the
        // renderer skips the picture, and the empty frame would not have one.
        const auto painted = [&](Scene& scene, md::SdlRenderer& with) {
            scene.frame();
            md::Canvas& c = scene.sv.canvas;
            const md::View& v = scene.world.view();
            c.setWorldSpace(v);
            c.setGrid(true);
            c.rect(v.left, v.top, v.left + 1, v.top + 1, md::kWhite);
            with.paint(c, 192, 108);
            SDL_RenderFlush(r);
        };
        Paired p;
        for (auto _ : state) {
            p.empty.push_back(Paired::time([&] { painted(none, emptyRenderer); }));
            const double t = Paired::time([&] { painted(s, renderer); });
            p.loaded.push_back(t);
            state.SetIterationTime(t / 1e6);
        }
        p.report(state, s.live());
    }
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_ParticlesPainted)
    ->ArgsProduct({{0, 1}, {1000, 5000, 20000}, {192}})
    ->ArgsProduct({{1}, {1000, 5000, 20000}, {1920}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
