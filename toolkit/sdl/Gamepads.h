// Gamepads through SDL's game-controller API: the pads are opened and closed here, and their
// buttons and left stick go, with SDL's clock, to the window layer's TPadKeys, which makes them
// keys (see toolkit/window/PadKeys.h). Pads plugged in or out while the program runs are
// picked up.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "toolkit/window/PadKeys.h"

union SDL_Event;
struct _SDL_GameController;

class TGamepads {
 public:
  // Each press of a pad, and each repeat of a held direction, goes to `press` as a virtual key.
  explicit TGamepads(std::function<void(std::uint16_t virtualKey)> press);
  ~TGamepads();
  TGamepads(const TGamepads&) = delete;
  TGamepads& operator=(const TGamepads&) = delete;

  // Starts SDL's game-controller subsystem; the pads already plugged in then arrive as events.
  // Nothing happens if it cannot be started: the game is played with the keyboard.
  void Start();
  // Closes the pads and the subsystem (before the rest of SDL is shut down).
  void Stop();

  // Handles one SDL event if it is a pad's; true if it was.
  bool Handle(const SDL_Event& event);

  // Milliseconds until a held direction repeats (0: now), or -1 when nothing is held.
  int MillisecondsToRepeat() const;
  // Repeats the held directions whose time has come.
  void RepeatIfDue();

 private:
  void Open(int deviceIndex);
  void Close(std::int32_t instance);
  void StickMoved(std::int32_t instance);
  void Press(std::uint16_t key);

  std::function<void(std::uint16_t)> press_;
  std::map<std::int32_t, _SDL_GameController*> pads_;  // by instance id; opened here, closed here
  TPadKeys keys_;
  bool started_ = false;
};
