#include "platform/runtime/FreeMemory.hpp"

#include <cstdlib> // any C library header says which C library it is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace md {

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void shareOneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace md
