// Gamepads that a back end can only poll for their whole state (XInput):
// each poll's state is compared with the pad's last one and the differences are fed to the
// shared TPadKeys (PadKeys.h), so such pads press and repeat exactly as SDL's event-driven ones.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "toolkit/window/PadKeys.h"

// One pad's state at a poll: the buttons the game uses that are down, and the left stick
// (each axis -32768 to 32767, y growing downwards).
struct TPadState {
  bool Connected = false;
  std::uint32_t Buttons = 0;  // bit (1 << TPadButton) for each button down
  int StickX = 0;
  int StickY = 0;
  bool operator==(const TPadState&) const = default;
};

constexpr std::uint32_t PadButtonBit(TPadButton button) {
  return 1u << static_cast<unsigned>(button);
}

class TPolledPads {
 public:
  // The pad's state at `nowMs`: the keys of what newly went down or leaned, in the order
  // D-pad and buttons (by TPadButton), then the stick. A pad no longer connected is let go.
  // What a pad holds when it is first seen (just connected, or read again after LetGoOfAll) is
  // where it starts from, not a press: only what goes down after that presses a key, as in the
  // page and for SDL's pads.
  std::vector<std::uint16_t> Update(TPadId pad, const TPadState& state, std::uint32_t nowMs);

  // Every pad's held direction stops repeating and every pad is read afresh at its next Update
  // (the window lost the keyboard's focus: the pads belong to whatever has it now).
  void LetGoOfAll();

  // As TPadKeys: milliseconds until the next repeat (-1: none held), and the repeats now due.
  int MillisecondsToRepeat(std::uint32_t nowMs) const { return keys_.MillisecondsToRepeat(nowMs); }
  std::vector<std::uint16_t> RepeatsDue(std::uint32_t nowMs) { return keys_.RepeatsDue(nowMs); }

  // Whether any pad, or the pad `pad`, was connected at its last poll.
  bool AnyConnected() const { return !last_.empty(); }
  bool Connected(TPadId pad) const { return last_.contains(pad); }

 private:
  TPadKeys keys_;
  std::map<TPadId, TPadState> last_;  // the connected pads' last states
};
