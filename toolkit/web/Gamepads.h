// The browser's gamepads as a second keyboard (see Gamepads.cpp).
#pragma once

#include <emscripten/html5.h>
#include <array>
#include <map>

#include "toolkit/window/PadKeys.h"
#include "toolkit/window/WindowSystem.h"

class PageGamepads {
 public:
  // Listens for pads being connected and disconnected; a browser with no gamepads is left alone.
  explicit PageGamepads(TWindowEvents& events);
  PageGamepads(const PageGamepads&) = delete;
  PageGamepads& operator=(const PageGamepads&) = delete;

 private:
  // What a pad showed when it was last read: its buttons of the standard layout and its stick.
  struct Reading {
    std::array<bool, 17> pressed{};
    int stickX = 0;
    int stickY = 0;
  };

  static EM_BOOL Connected(int, const EmscriptenGamepadEvent* event, void* data);
  static EM_BOOL Disconnected(int, const EmscriptenGamepadEvent* event, void* data);
  static EM_BOOL Frame(double, void* data);

  void Read(TPadId pad, const EmscriptenGamepadEvent& state, Reading& last, std::uint32_t now);
  void PressKey(std::uint16_t key);

  TWindowEvents& events_;  // the application the page's window system reports to
  TPadKeys padKeys_;
  std::map<TPadId, Reading> pads_;  // the connected pads of the standard layout
  bool polling_ = false;            // whether an animation frame is asked for
};
