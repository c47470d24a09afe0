// The least an SDL2 program can do to show the game's window: open a 360 x 396 window the way
// the game's toolkit does (hidden, placed, shown, painted through the window surface) and present
// one black frame, then wait until it is closed. The start-up benchmark measures the game
// against this.
#include <SDL.h>

#include <cstdio>

namespace {

constexpr int kLeft = 284;
constexpr int kTop = 166;
constexpr int kWidth = 360;
constexpr int kHeight = 396;

bool PresentBlack(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  return surface && SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)) == 0 &&
         SDL_UpdateWindowSurface(window) == 0;
}

}  // namespace

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "startup_bare: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Quilvane bare window", kLeft, kTop, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  if (!window) {
    std::fprintf(stderr, "startup_bare: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_ShowWindow(window);
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top || left))
    SDL_SetWindowPosition(window, kLeft + left, kTop + top);
  SDL_RaiseWindow(window);
  bool running = PresentBlack(window);
  if (!running)
    std::fprintf(stderr, "startup_bare: %s\n", SDL_GetError());

  SDL_Event event;
  while (running && SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT)
      running = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      PresentBlack(window);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
