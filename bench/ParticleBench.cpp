// Cost of a frame with 1,000, 5,000 or 20,000 live particles: aging, moving and
// recording them headless, and painting them through the SDL renderer into an
// offscreen target.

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

// range(0): 0 the digit 9's squares, 1 the slide's dust; range(1): how many live.
void BM_ParticlesHeadless(benchmark::State& state) {
    Scene s(kLoads[state.range(0)], int(state.range(1)));
    for (auto _ : state)
        s.frame();
    state.counters["particles"] = s.live();
}
BENCHMARK(BM_ParticlesHeadless)
    ->ArgsProduct({{0, 1}, {1000, 5000, 20000}})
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
        md::SdlRenderer renderer(r, s.fonts);
        for (auto _ : state) {
            s.frame();
            renderer.paint(s.sv.canvas, 192, 108);
            // SDL queues drawing until the frame is shown; without a present
            // the queue would only grow and nothing would be rasterised.
            SDL_RenderFlush(r);
        }
        state.counters["particles"] = s.live();
    }
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_ParticlesPainted)
    ->ArgsProduct({{0, 1}, {1000, 5000, 20000}, {192}})
    ->ArgsProduct({{1}, {1000, 5000, 20000}, {1920}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
