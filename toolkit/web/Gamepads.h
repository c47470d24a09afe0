// The browser's gamepads as a second keyboard (see Gamepads.cpp).
#pragma once

#include <cstdint>
#include <map>

#include "toolkit/window/PadKeys.h"
#include "toolkit/window/WindowSystem.h"

class PageGamepads {
 public:
  // Listens for pads being connected and disconnected; a browser with no gamepads is left alone.
  explicit PageGamepads(TWindowEvents& events);
  PageGamepads(const PageGamepads&) = delete;
  PageGamepads& operator=(const PageGamepads&) = delete;

  // From the page's script. `pressed` has bit i set while button i of the standard layout is
  // down; the stick's axes are from -32767 to 32767.
  // A pad arrived, holding `pressed`: where it starts from, not a press.
  void Connected(TPadId pad, std::uint32_t pressed);
  // How the pad stands in this animation frame.
  void Read(TPadId pad, std::uint32_t pressed, int stickX, int stickY);
  // After the frame's readings: the held directions whose repeat has come.
  void Repeat();
  void Disconnected(TPadId pad);

 private:
  struct Reading {
    std::uint32_t pressed = 0;
    int stickX = 0;
    int stickY = 0;
  };

  void PressKey(std::uint16_t key);

  TWindowEvents& events_;  // the application the page's window system reports to
  TPadKeys padKeys_;
  std::map<TPadId, Reading> pads_;  // the last reading of each connected pad
};
