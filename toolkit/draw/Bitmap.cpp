#include "toolkit/draw/Bitmap.h"

#include <cstdint>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "toolkit/draw/Exception.h"

namespace {

// A bitmap the size of a frame is new memory from the system, and its first write takes a page
// fault for every 4 KiB of it: on a virtual machine, where each fault is dear, that is most of
// what the first frame costs beyond the window itself. Linux can hand over the whole range in one
// call instead; kernels before 5.14 refuse the request, and the pages come one by one as before.
constexpr std::size_t kPrefaultFrom = 128 * 1024;  // where the allocator starts mapping new pages

void PrefaultPages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  if (bytes < kPrefaultFrom)
    return;
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
  const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
  if (last > first)
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
}

}  // namespace

TBitmap::TBitmap(int width, int height) : width_(width), height_(height) {
  if (width < 0 || height < 0)
    throw Exception("Invalid bitmap size " + std::to_string(width) + " x " +
                    std::to_string(height));
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  pixels_.reserve(count);
  PrefaultPages(pixels_.data(), count * sizeof(TColor));
  pixels_.assign(count, clBlack);
}
