// Preloaded into a program under measurement: when the program first hands a frame to the
// display through its SDL window surface, the probe writes the monotonic clock reading (in
// nanoseconds, eight bytes) to the descriptor named by QV_FIRST_FRAME_FD and ends the process
// at once, so that its peak memory is what it took to get that far.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

[[noreturn]] void FirstFrameShown() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::int64_t nanoseconds = std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
  if (const char* fd = std::getenv("QV_FIRST_FRAME_FD")) {
    const ssize_t written = write(std::atoi(fd), &nanoseconds, sizeof nanoseconds);
    _exit(written == sizeof nanoseconds ? 0 : 1);
  }
  _exit(1);
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const auto real = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  if (!real || real(window) != 0)
    _exit(1);
  FirstFrameShown();
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static const auto real =
      Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  if (!real || real(window, rects, count) != 0)
    _exit(1);
  FirstFrameShown();
}
