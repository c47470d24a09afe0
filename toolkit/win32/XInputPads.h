// Gamepads through XInput (Xbox-style pads, up to four), polled: their states go to the shared
// TPolledPads, which makes them keys as on every other back end. XInput is looked for when the
// pads start; without it the game is played with the keyboard. XInput reads a pad whichever
// program is in front, so the pads are read only while the game is: a pad used in another
// program never plays the game behind it.
#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/window/PolledPads.h"

class TXInputPads {
 public:
  // Each press, and each repeat of a held direction, goes to `press` as a virtual key.
  explicit TXInputPads(std::function<void(std::uint16_t virtualKey)> press);
  ~TXInputPads();
  TXInputPads(const TXInputPads&) = delete;
  TXInputPads& operator=(const TXInputPads&) = delete;

  // Whether the game is the active program: the pads are read only while it is. Leaving lets go
  // of every held direction; coming back reads each pad afresh, so what it holds by then is
  // where it starts from, not a press. The pads start inactive.
  void SetActive(bool active);

  // Milliseconds the message loop may wait before Poll is due (never more than a second;
  // INFINITE while inactive).
  unsigned MillisecondsToPoll() const;
  // Reads the pads whose time has come and presses their keys and the repeats now due.
  void Poll();

 private:
  using GetStateFunction = unsigned long(__stdcall*)(unsigned long, void*);

  std::function<void(std::uint16_t)> press_;
  void* library_ = nullptr;  // the XInput DLL, loaded here, freed here
  GetStateFunction getState_ = nullptr;
  TPolledPads pads_;
  std::uint32_t lastEmptyPoll_ = 0;  // when the empty slots were last looked at
  bool polledOnce_ = false;
  bool active_ = false;
};
