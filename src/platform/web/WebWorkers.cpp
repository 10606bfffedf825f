#include "platform/runtime/Workers.hpp"

namespace md {

// A page served without cross-origin isolation has no threads.
void forEachOnWorkers(size_t n, const std::function<void(size_t)>& work) {
    for (size_t i = 0; i < n; ++i)
        work(i);
}

} // namespace md
