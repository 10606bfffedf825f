#pragma once

// Per-frame times of a long run and their summary, for the run benchmarks.
// Times are the thread's own CPU time: on a shared machine a frame that was
// preempted would otherwise count the other programs' time as its own.

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <numeric>
#include <vector>

namespace bench {

struct FrameTimes {
    std::vector<double> us; // one per frame, microseconds

    template <class F> void time(F&& f) {
        const double t0 = now();
        f();
        us.push_back(now() - t0);
    }
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
    }
    double mean() const {
        return us.empty() ? 0 : std::accumulate(us.begin(), us.end(), 0.0) / double(us.size());
    }
    double percentile(double p) const {
        if (us.empty())
            return 0;
        std::vector<double> s = us;
        const size_t k = std::min(s.size() - 1, static_cast<size_t>(p / 100 * double(s.size())));
        std::nth_element(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(k), s.end());
        return s[k];
    }
    double worst() const { return us.empty() ? 0 : *std::max_element(us.begin(), us.end()); }
};

} // namespace bench
