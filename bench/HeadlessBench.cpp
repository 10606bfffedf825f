// Cost of one simulated frame of a run, headless (no window, no device).

#include "platform/audio/Audio.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/net/Http.hpp"
#include "platform/window/Window.hpp"
#include "shell/Game.hpp"
#include "shell/GameFonts.hpp"
#include "shell/Launch.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_HeadlessRunFrame(benchmark::State& state) {
    md::SpriteBank sprites;
    md::loadAllManifests(sprites, md::assetDir());
    md::Fonts fonts;
    md::defineGameFonts(fonts);
    md::Canvas canvas(sprites, fonts);
    md::SilentAudio audio;
    md::Input input;
    md::HeadlessWindow window;
    md::OfflineHttp http;
    md::Random random(42);
    const auto dir = std::filesystem::temp_directory_path() / "moondash-bench";
    std::filesystem::create_directories(dir);
    md::launch = md::Launch{};
    md::launch.dataDir = dir.string();
    md::launch.firstRoom = md::rm_game;
    md::Game game({canvas, audio, input, window, http, sprites, random});
    for (int i = 0; i < 120; ++i) // past start-up and the opening pan
        game.frame();
    for (auto _ : state) {
        input.beginFrame();
        game.frame();
    }
    state.counters["entities"] = static_cast<double>(game.world().liveCount());
}
BENCHMARK(BM_HeadlessRunFrame)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
