#include "toolkit/window/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

#include "toolkit/draw/Exception.h"
#include "toolkit/sdl/DisplayLoss.h"
#include "toolkit/sdl/Gamepads.h"
#include "toolkit/sdl/X11Screen.h"

namespace {

TApplication theApplication;

// When no X11 or Wayland display answers, SDL quietly settles for a driver that shows nothing,
// and the game would run unseen. Such a driver is only wanted when asked for by name in
// SDL_VIDEODRIVER (a list, separated by commas), as the tests do.
bool DrawsNowhere(const char* driver) {
  return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

bool AskedForDriver(const char* driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked == nullptr)
    return false;
  const std::string_view name(driver);
  for (std::string_view list(asked); !list.empty();) {
    const std::size_t comma = std::min(list.find(','), list.size());
    const std::string_view entry = list.substr(0, comma);
    if (entry.size() == name.size() && SDL_strncasecmp(entry.data(), driver, name.size()) == 0)
      return true;
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return false;
}

std::string NoDisplayMessage() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == 0) && (wayland == nullptr || *wayland == 0))
    return "Cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  return "Cannot open the display: no X11 or Wayland display answered";
}

// The gamepads of the run, from the start of the event loop until the application object goes.
std::optional<TGamepads> gamepads;

}  // namespace

TApplication* Application = &theApplication;

TApplication::~TApplication() {
  mainForm_ = nullptr;
  while (!forms_.empty()) forms_.pop_back();
  gamepads.reset();
  if (started_)
    SDL_Quit();
}

void TApplication::Initialize() {
  if (started_)
    return;
  // Frames go through the window surface, never a GPU renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL 2 reads the window class from the environment only, when its video starts.
  if (!WindowClass.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", WindowClass.c_str(), 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", WindowClass.c_str(), 1);
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw Exception(std::string("Cannot open the display: ") + SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (DrawsNowhere(driver) && !AskedForDriver(driver)) {
    SDL_Quit();
    throw Exception(NoDisplayMessage());
  }
  if (SDL_strcasecmp(driver, "x11") == 0)
    EndProgramWhenTheDisplayFails();
  started_ = true;
}

void TApplication::Run() {
  if (mainForm_) {
    gamepads.emplace([this](std::uint16_t key) { PressOnMainForm(key); });
    gamepads->Start();
  }
  while (mainForm_ && !mainForm_->closed_) {
    SDL_Event event;
    // While a pad's direction is held, the wait ends in time for its next repeat.
    const int repeatIn = gamepads->MillisecondsToRepeat();
    bool got = false;
    if (repeatIn < 0) {
      if (SDL_WaitEvent(&event) == 0)
        throw Exception(std::string("Cannot wait for window events: ") + SDL_GetError());
      got = true;
    } else {
      got = SDL_WaitEventTimeout(&event, repeatIn) != 0;
    }
    if (got)
      Handle([&] { Dispatch(event); });
    Handle([&] { gamepads->RepeatIfDue(); });
    for (const auto& form : forms_) Handle([&] { form->PaintPending(); });
  }
}

void TApplication::PressOnMainForm(std::uint16_t key) {
  if (mainForm_ && mainForm_->Showing())
    mainForm_->KeyDown(key, TShiftState{});
}

void TApplication::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // A lost Wayland compositor comes as a quit request too; it ends the program here.
      if (mainForm_) {
        EndProgramIfTheDisplayWasLost(mainForm_->window_);
        mainForm_->Close();
      }
      break;
    case SDL_KEYDOWN:
      if (TForm* form = FormOfWindow(event.key.windowID))
        form->KeyDown(VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode,
                                        event.key.keysym.mod),
                      ShiftStateFromSdl(event.key.keysym.mod));
      break;
    case SDL_WINDOWEVENT:
      if (TForm* form = FormOfWindow(event.window.windowID)) {
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            form->Close();
            break;
          // Shows the pictures again, as they are: nothing is composed.
          case SDL_WINDOWEVENT_EXPOSED:
            form->WindowExposed();
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MOVED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            form->WindowChanged();
            break;
          default:
            break;
        }
      }
      break;
    case SDL_SYSWMEVENT:
      if (IsX11ScreenSizeChange(event))
        for (const auto& form : forms_) form->ScreenChanged();
      else if (IsX11WindowStateChange(event))
        for (const auto& form : forms_) form->WindowChanged();
      break;
    default:
      if (gamepads)
        gamepads->Handle(event);
      break;
  }
}

TForm* TApplication::FormOfWindow(std::uint32_t windowId) const {
  for (const auto& form : forms_)
    if (form->WindowID() == windowId)
      return form.get();
  return nullptr;
}

void TApplication::ShowErrorBox(const std::string& text) {
  // Written before the box is up: the box waits for the user, the line is there at once.
  std::cerr << (Title.empty() ? text : Title + ": " + text) << std::endl;
  SDL_Window* parent = mainForm_ && mainForm_->Showing() ? mainForm_->window_ : nullptr;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Title.c_str(), text.c_str(), parent);
}
