#pragma once

#include <cstddef>
#include <functional>

namespace md {

// Calls work(i) once for every i below n, spread over a few threads where the
// system has them (in the browser, one after another on this one). Returns
// when every call has.
void forEachOnWorkers(size_t n, const std::function<void(size_t)>& work);

} // namespace md
