#pragma once

namespace md {

// Hands the pages of freed heap memory back to the system. glibc keeps them,
// in every thread's arena, unless they are at the top of it: the pictures the
// loading threads decoded and the main thread later lets go leave holes there
// that stay resident for good. Costs a walk of the free lists; not for every
// frame.
void returnFreeMemory();

} // namespace md
