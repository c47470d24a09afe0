// Gamepads, through SDL's game-controller API, as a second keyboard: the D-pad and the left
// stick are the arrow keys, repeating while held as a key does; the south button (A, Cross) and
// Start are Enter, the east button (B, Circle) is X and the north button (Y, Triangle) is Z.
// Pads plugged in or out while the program runs are picked up.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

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
  bool Started() const { return started_; }
  // Closes the pads and the subsystem (before the rest of SDL is shut down).
  void Stop();

  // Handles one SDL event if it is a pad's; true if it was.
  bool Handle(const SDL_Event& event);

  // Milliseconds until a held direction repeats (0: now), or -1 when nothing is held.
  int MillisecondsToRepeat() const;
  // Repeats the held direction if its time has come.
  void RepeatIfDue();

  // How far the stick must lean, of 32767, before it counts as a direction.
  static constexpr int kStickDeadZone = 16000;
  // A held direction repeats after this long, then at this interval, like a keyboard's key.
  static constexpr std::uint32_t kRepeatDelayMs = 400;
  static constexpr std::uint32_t kRepeatIntervalMs = 120;

 private:
  enum class Source { None, DPad, Stick };

  void Hold(std::uint16_t direction, Source source);
  void Let(Source source);
  void StickMoved(const SDL_Event& event);
  void Close(std::int32_t instance);

  std::function<void(std::uint16_t)> press_;
  std::vector<_SDL_GameController*> pads_;  // opened here, closed here
  bool started_ = false;
  std::uint16_t held_ = 0;        // the direction held, or 0
  Source heldBy_ = Source::None;  // what holds it
  std::uint32_t nextRepeat_ = 0;  // SDL ticks
  std::uint16_t stickDirection_ = 0;
};
