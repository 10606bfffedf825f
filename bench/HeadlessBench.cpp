// Cost of one simulated frame of a run, headless (no window, no device).

#include "app/HeadlessGame.hpp"
#include "shell/Launch.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void BM_HeadlessRunFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "moondash-bench";
    std::filesystem::create_directories(dir);
    md::launch = md::Launch{};
    md::launch.dataDir = dir.string();
    md::launch.firstRoom = md::rm_game;
    md::HeadlessGame game(42);
    md::Input& input = game.input();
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
