// The automatic player over ten-minute seeded runs, headless: what its
// planning costs a frame (mean, p99, worst; goal: worst at most 1 ms) and how
// it plays (survival, the run's THC, the share of frames in each phase, the
// first frame of the hard phase).
//
// Seeds come from MOONDASH_SEEDS ("42" by default, "1-20" for the survey);
// MOONDASH_PLAN_BUDGET sets the search's node budget, MOONDASH_FRAME_BUDGET
// the nodes a frame may spend; MOONDASH_WORST=1 lists the dearest frames of
// each run.

#include "FrameTimes.hpp"
#include "app/HeadlessGame.hpp"
#include "platform/runtime/World.hpp"
#include "player/AutoPlayer.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kFrames = 36000;

// The automatic player with a stopwatch round its planning.
class TimedAutoPlayer : public md::AutoPlayer {
public:
    void endStep() override {
        const double before = fullPlans;
        times.time([&] { AutoPlayer::endStep(); });
        fresh.push_back(fullPlans > before);
        nodes.push_back(lastNodes);
        doomedFrames += doomed;
    }
    bench::FrameTimes times;
    std::vector<bool> fresh;
    std::vector<double> nodes;
    double doomedFrames = 0;
};

// The dearest frames, and what fresh plans cost against carrying a plan on.
void listDearest(uint64_t seed, const TimedAutoPlayer& p) {
    const std::vector<double>& us = p.times.us;
    std::vector<size_t> order(us.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return us[a] > us[b]; });
    for (size_t k = 0; k < 8 && k < order.size(); ++k)
        std::fprintf(stderr, "seed %d: frame %zu took %.0f us, %s, %.0f nodes\n", int(seed),
                     order[k] + 2, us[order[k]], p.fresh[order[k]] ? "fresh plan" : "plan in hand",
                     p.nodes[order[k]]);
    double fresh = 0, carried = 0, nFresh = 0;
    for (size_t i = 0; i < us.size(); ++i)
        (p.fresh[i] ? fresh : carried) += us[i], nFresh += p.fresh[i];
    std::fprintf(stderr, "seed %d: fresh plans %.1f us on average (%.0f), other frames %.2f us\n",
                 int(seed), fresh / std::max(1.0, nFresh), nFresh,
                 carried / std::max(1.0, double(us.size()) - nFresh));
}

std::vector<uint64_t> seeds() {
    const char* env = std::getenv("MOONDASH_SEEDS");
    const std::string s = env ? env : "42";
    std::vector<uint64_t> out;
    if (const size_t dash = s.find('-'); dash != std::string::npos) {
        for (uint64_t k = std::stoull(s.substr(0, dash)); k <= std::stoull(s.substr(dash + 1)); ++k)
            out.push_back(k);
    } else {
        out.push_back(std::stoull(s));
    }
    return out;
}

void BM_PlannerOverATenMinuteRun(benchmark::State& state) {
    const uint64_t seed = static_cast<uint64_t>(state.range(0));
    for (auto _ : state) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("moondash-planner-bench-" + std::to_string(seed));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        md::launch = md::Launch{};
        md::launch.dataDir = dir.string();
        md::launch.firstRoom = md::rm_game;
        md::HeadlessGame game(seed);
        game.frame(); // the run's room is made in the first frame
        auto& player = game.world().create<TimedAutoPlayer>(0, 0);
        if (const char* b = std::getenv("MOONDASH_PLAN_BUDGET"))
            player.planBudget = std::stol(b);
        if (const char* b = std::getenv("MOONDASH_FRAME_BUDGET"))
            player.frameBudget = std::stol(b);
        double soft = 0, normal = 0, hard = 0, firstHard = -1, bestTHC = 0;
        int lived = 1;
        for (int f = 2; f <= kFrames; ++f) {
            game.input().beginFrame();
            game.frame();
            if (md::G.death > 0.5)
                break;
            lived = f;
            soft += md::G.phaseSoft, normal += md::G.phaseNormal, hard += md::G.phaseHard;
            if (md::G.phaseHard > 0.5 && firstHard < 0)
                firstHard = f;
            bestTHC = std::max(bestTHC, md::G.currentTHC);
        }
        const double n = std::max(1.0, soft + normal + hard);
        if (std::getenv("MOONDASH_WORST"))
            listDearest(seed, player);
        state.counters["mean_us"] = player.times.mean();
        state.counters["p99_us"] = player.times.percentile(99);
        state.counters["worst_us"] = player.times.worst();
        state.counters["fresh_plans"] = player.fullPlans;
        // What a search node costs, from the frames that search the most.
        double searchUs = 0, searchNodes = 0;
        for (size_t i = 0; i < player.nodes.size(); ++i)
            if (player.nodes[i] >= 100)
                searchUs += player.times.us[i], searchNodes += player.nodes[i];
        state.counters["node_us"] = searchUs / std::max(1.0, searchNodes);
        // Frames that spent all their nodes: a search went on into the next.
        state.counters["full_frames"] =
            double(std::count_if(player.nodes.begin(), player.nodes.end(),
                                 [&](double n) { return n >= double(player.frameBudget); }));
        state.counters["doomed_frames"] = player.doomedFrames;
        state.counters["survived"] = lived == kFrames;
        state.counters["frames_alive"] = lived;
        state.counters["runTHC"] = md::G.runTHC;
        state.counters["best_currentTHC"] = bestTHC;
        state.counters["soft_pct"] = 100 * soft / n;
        state.counters["normal_pct"] = 100 * normal / n;
        state.counters["hard_pct"] = 100 * hard / n;
        state.counters["first_hard_frame"] = firstHard;
    }
}

int registered = [] {
    for (uint64_t s : seeds())
        benchmark::RegisterBenchmark("BM_PlannerOverATenMinuteRun", BM_PlannerOverATenMinuteRun)
            ->Arg(static_cast<int64_t>(s))
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    return 0;
}();

} // namespace
