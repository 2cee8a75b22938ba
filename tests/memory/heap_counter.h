// The bytes this process holds from operator new, and the most it held since
// the count was last started: the global operator new and delete of the
// binary that links heap_counter.cpp count every block they hand out.
#pragma once

#include <cstddef>

namespace tw::test {

// Bytes held now, counted as the allocator hands them out (its rounding up
// included).
std::size_t HeapBytesHeld();

// Starts a new peak at what is held now; the peak is then the most held at
// any moment since.
void RestartHeapPeak();
std::size_t HeapPeak();

}  // namespace tw::test
