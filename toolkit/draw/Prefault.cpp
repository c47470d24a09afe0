#include "toolkit/draw/Prefault.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)

void PrefaultPages(void* data, std::size_t bytes) {
  // Below this, memory comes from the allocator's heap, mostly written before.
  constexpr std::size_t kPrefaultFrom = 128 * 1024;
  if (bytes < kPrefaultFrom)
    return;
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
  const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
  // Only a hint: a kernel that refuses it leaves the pages to come one by one.
  if (last > first)
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

#else

void PrefaultPages(void*, std::size_t) {}

#endif
