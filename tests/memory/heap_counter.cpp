/*
 * Routes the replaced operator new and delete through Take and Give, which wrap malloc and free
 * and keep two shared atomic counters, the bytes held and their peak.
 */
#include "memory/heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace tw::test {

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

void* Take(std::size_t size) {
  // malloc may answer a request for 0 bytes with null, which would look like a failure here.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const std::size_t now = held += malloc_usable_size(block);
  // A failed exchange reloads high, so the loop ends once the peak is at least now, whichever
  // thread stored it.
  for (std::size_t high = peak; now > high && !peak.compare_exchange_weak(high, now);) {}
  return block;
}

void Give(void* block) noexcept {
  if (block == nullptr) return;
  // The size can be asked only while the block is still allocated, so this comes before free.
  held -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

std::size_t HeapBytesHeld() { return held; }
void RestartHeapPeak() { peak = held.load(); }
std::size_t HeapPeak() { return peak; }

}  // namespace tw::test

void* operator new(std::size_t size) { return tw::test::Take(size); }
void* operator new[](std::size_t size) { return tw::test::Take(size); }
void operator delete(void* block) noexcept { tw::test::Give(block); }
void operator delete[](void* block) noexcept { tw::test::Give(block); }
void operator delete(void* block, std::size_t) noexcept { tw::test::Give(block); }
void operator delete[](void* block, std::size_t) noexcept { tw::test::Give(block); }
