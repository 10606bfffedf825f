#include "platform/runtime/Workers.hpp"

#include <SDL_thread.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace md {

void forEachOnWorkers(size_t n, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < n;)
            work(i);
        // SDL keeps its error text per thread, and only its own threads free it.
        SDL_TLSCleanup();
    };
    const size_t hw = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (size_t t = 0, count = std::min({hw, size_t{4}, n}); t < count; ++t)
        threads.emplace_back(worker);
    for (auto& t : threads)
        t.join();
}

} // namespace md
