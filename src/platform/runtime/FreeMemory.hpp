#pragma once

namespace md {

// Hands the pages of freed heap memory back to the system. glibc keeps them
// unless they are at the top of the heap: the pictures the loading threads
// decoded and the main thread later lets go leave holes that stay resident
// for good. Costs a walk of the free lists; not for every frame.
void returnFreeMemory();

// Every thread allocates from the one heap. By default each thread that
// allocates gets a heap of its own, and what a worker leaves free there when it
// ends (the decoded pictures and sounds of the loading) is kept resident, since
// only the threads on that heap ever reuse it. Before any thread starts.
void shareOneHeap();

} // namespace md
