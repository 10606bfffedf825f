// Cost of a simulated run frame, headless (no window, no device), over a real
// run: seed 42 played for ten minutes by the automatic player, then the same
// run replayed from the inputs it made. The replay is what a frame of the game
// costs; the self-played run adds the planner on top.
//
// Goals: self-played mean at most 3 x the replay mean and worst at most 1 ms;
// replay mean at most 5 us. The watched replay also records the draw calls a
// window would paint.

#include "FrameTimes.hpp"
#include "app/HeadlessGame.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr uint64_t kSeed = 42;
constexpr int kFrames = 36000; // ten minutes at 60 frames a second

struct Held {
    bool up, down;
};

// What one run left behind, for the replay to follow and to check against.
struct Run {
    std::vector<Held> inputs;
    double distance = 0, thc = 0, death = 0;
    bench::FrameTimes times;
};
Run selfPlayed;

void setUp(bool autoplay) {
    const auto dir = std::filesystem::temp_directory_path() / "moondash-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    md::launch = md::Launch{};
    md::launch.dataDir = dir.string();
    md::launch.firstRoom = md::rm_game;
    md::launch.autoplay = autoplay;
}

// The first frame builds the run's room; it is start-up, not a run frame.
template <class F> void timed(bench::FrameTimes& t, int frame, F&& f) {
    if (frame == 0)
        f();
    else
        t.time(f);
}

void report(benchmark::State& state, const Run& r) {
    state.counters["mean_us"] = r.times.mean();
    state.counters["p99_us"] = r.times.percentile(99);
    state.counters["worst_us"] = r.times.worst();
    state.counters["died"] = r.death;
    state.counters["runTHC"] = r.thc;
}

void BM_SelfPlayedRunFrame(benchmark::State& state) {
    for (auto _ : state) {
        setUp(true);
        md::HeadlessGame game(kSeed, md::Pictures::Skipped);
        selfPlayed = Run{};
        for (int f = 0; f < kFrames; ++f) {
            game.input().beginFrame();
            timed(selfPlayed.times, f, [&] { game.frame(); });
            // The flags the automatic player left for the runner's next frame.
            selfPlayed.inputs.push_back(
                {md::G.control_click_keep > 0.5, md::G.control_leftSide_keep > 0.5});
        }
        selfPlayed.distance = md::G.runDistance, selfPlayed.thc = md::G.runTHC;
        selfPlayed.death = md::G.death;
    }
    report(state, selfPlayed);
}
BENCHMARK(BM_SelfPlayedRunFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The played run again from its inputs, with no player.
Run replayed(md::Pictures pictures) {
    Run r;
    setUp(false);
    md::HeadlessGame game(kSeed, pictures);
    md::Input& in = game.input();
    for (int f = 0; f < kFrames; ++f) {
        in.beginFrame();
        // Keys held as the player held the flags; a stomp lets go of every
        // key, so one still wanted is pressed again.
        const Held want = selfPlayed.inputs[static_cast<size_t>(f)];
        for (auto [key, on] : {std::pair{md::Key::Up, want.up}, {md::Key::Down, want.down}}) {
            if (on && !in.held(key))
                in.keyDown(key);
            else if (!on && in.held(key))
                in.keyUp(key);
        }
        timed(r.times, f, [&] { game.frame(); });
    }
    r.distance = md::G.runDistance, r.thc = md::G.runTHC;
    r.death = md::G.death;
    return r;
}

void timeReplay(benchmark::State& state, md::Pictures pictures) {
    Run r;
    for (auto _ : state)
        r = replayed(pictures);
    report(state, r);
    state.counters["same_run"] = r.thc == selfPlayed.thc && r.death == selfPlayed.death;
    state.counters["selfplay_over_replay"] = selfPlayed.times.mean() / r.times.mean();
}

void BM_ReplayedRunFrame(benchmark::State& state) {
    timeReplay(state, md::Pictures::Skipped);
}
BENCHMARK(BM_ReplayedRunFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same replay recording every draw call, as a watched game's frame does
// before its paint.
void BM_ReplayedWatchedRunFrame(benchmark::State& state) {
    timeReplay(state, md::Pictures::Kept);
}
BENCHMARK(BM_ReplayedWatchedRunFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
