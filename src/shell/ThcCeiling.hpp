#pragma once

namespace md {

// The most THC a run holds at once: the runner's meter caps the count there,
// and the run's backdrop cycles its colours against it.
inline constexpr double kMaxCurrentTHC = 8000;

} // namespace md
