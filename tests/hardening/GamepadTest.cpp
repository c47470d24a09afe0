// A gamepad plays the game through the real main window and event loop, with no hardware: SDL's
// virtual joystick, given a game-controller mapping, is pressed from a timer while the loop runs.
// Every press must reach the game as its key, once, and a whole stage must end on the clear
// screen; a held direction repeats; a pad unplugged and another plugged in mid-game are picked
// up.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app/VaviRirova.h"
#include "flow/HandleKey.h"
#include "model/PuzzleState.h"
#include "tests/hardening/GameChecks.h"
#include "tests/hardening/GameDriving.h"
#include "tests/support/WindowPicture.h"
#include "toolkit/window/Application.h"
#include "toolkit/sdl/Gamepads.h"

namespace {

constexpr Uint32 kTickMs = 5;
constexpr Sint16 kFullLean = 32000;
constexpr int kRepeatsWanted = 3;

// A pad with the usual buttons and axes, numbered as SDL numbers a game controller's.
SDL_VirtualJoystickDesc PadDescription() {
  SDL_VirtualJoystickDesc pad{};
  pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  pad.naxes = SDL_CONTROLLER_AXIS_MAX;
  pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  pad.vendor_id = 0x5151;
  pad.product_id = 0x0013;
  pad.name = "Quilvane test pad";
  return pad;
}

// The mapping that makes the pad a game controller: button n is SDL's controller button n.
std::string PadMapping(SDL_JoystickGUID guid) {
  char text[33];
  SDL_JoystickGetGUIDString(guid, text, sizeof text);
  return std::string(text) +
         ",Quilvane test pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,"
         "rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,"
         "dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,";
}

// One thing the player does with the pads.
struct Action {
  enum Kind { Press, Hold, Lean, Unplug, Plug } kind;
  int control = 0;    // the button, or the stick's axis
  Sint16 value = 0;   // how far the stick leans
  std::uint16_t key;  // the key each press stands for (VK_NONE: none)
};

// The player, run from SDL's timer thread: each action waits until the game has seen what the
// one before it did. The loop runs on the main thread meanwhile; SDL's joystick calls lock.
class Player {
 public:
  Player(std::vector<Action> actions, int firstPad)
      : actions_(std::move(actions)), pad_(firstPad) {}

  void KeyHandled() { ++keysHandled_; }
  bool Finished() const { return finished_; }
  std::string Failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
  }

  static Uint32 Tick(Uint32 interval, void* player) {
    static_cast<Player*>(player)->Step();
    return interval;
  }

 private:
  void Fail(const std::string& why) {
    std::lock_guard lock(mutex_);
    if (failure_.empty())
      failure_ = why;
    finished_ = true;
  }

  SDL_Joystick* Joystick() const {
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad_));
  }

  void Step() {
    if (finished_)
      return;
    if (next_ >= actions_.size()) {
      finished_ = true;
      return;
    }
    const Action& action = actions_[next_];
    switch (phase_) {
      case 0:  // do it
        keysBefore_ = keysHandled_;
        if (action.kind == Action::Press || action.kind == Action::Hold) {
          if (SDL_JoystickSetVirtualButton(Joystick(), action.control, SDL_PRESSED) != 0)
            return Fail(std::string("press: ") + SDL_GetError());
        } else if (action.kind == Action::Lean) {
          if (SDL_JoystickSetVirtualAxis(Joystick(), action.control, action.value) != 0)
            return Fail(std::string("lean: ") + SDL_GetError());
        } else if (action.kind == Action::Unplug) {
          unplugged_ = SDL_JoystickGetDeviceInstanceID(pad_);
          if (SDL_JoystickDetachVirtual(pad_) != 0)
            return Fail(std::string("unplug: ") + SDL_GetError());
        } else {
          const SDL_VirtualJoystickDesc description = PadDescription();
          pad_ = SDL_JoystickAttachVirtualEx(&description);
          if (pad_ < 0)
            return Fail(std::string("plug in: ") + SDL_GetError());
        }
        phase_ = 1;
        return;
      case 1: {  // wait until the game has what it did, then let go
        const int wanted = action.kind == Action::Hold ? 1 + kRepeatsWanted
                           : action.key == VK_NONE     ? 0
                                                       : 1;
        if (action.kind == Action::Unplug) {
          // The application closes a pad that is gone.
          if (SDL_GameControllerFromInstanceID(unplugged_) != nullptr)
            return;
        } else if (action.kind == Action::Plug) {
          // ... and opens one that arrives.
          if (SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad_)) == nullptr)
            return;
        } else if (keysHandled_ - keysBefore_ < wanted) {
          return;
        } else if (action.kind == Action::Lean) {
          SDL_JoystickSetVirtualAxis(Joystick(), action.control, 0);
        } else {
          SDL_JoystickSetVirtualButton(Joystick(), action.control, SDL_RELEASED);
        }
        phase_ = 2;
        return;
      }
      default: {  // wait until the pad, as the loop last read it, is let go
        SDL_Joystick* joystick = Joystick();
        if (action.kind == Action::Lean && SDL_JoystickGetAxis(joystick, action.control) != 0)
          return;
        if ((action.kind == Action::Press || action.kind == Action::Hold) &&
            SDL_JoystickGetButton(joystick, action.control) != 0)
          return;
        phase_ = 0;
        ++next_;
        return;
      }
    }
  }

  std::vector<Action> actions_;
  int pad_;  // device index of the pad in use
  SDL_JoystickID unplugged_ = -1;
  std::size_t next_ = 0;
  int phase_ = 0;
  int keysBefore_ = 0;
  std::atomic<int> keysHandled_ = 0;
  std::atomic<bool> finished_ = false;
  mutable std::mutex mutex_;
  std::string failure_;
};

Action PressOf(std::uint16_t key, int n) {
  switch (key) {
    case KEY_ENTER:  // the south button and Start both
      return {Action::Press, n % 2 ? SDL_CONTROLLER_BUTTON_START : SDL_CONTROLLER_BUTTON_A, 0, key};
    case KEY_X:
      return {Action::Press, SDL_CONTROLLER_BUTTON_B, 0, key};
    case KEY_Z:
      return {Action::Press, SDL_CONTROLLER_BUTTON_Y, 0, key};
    default:
      break;
  }
  // Every third direction with the stick, the rest with the D-pad.
  const bool stick = n % 3 == 0;
  switch (key) {
    case KEY_LEFT:
      return stick ? Action{Action::Lean, SDL_CONTROLLER_AXIS_LEFTX, -kFullLean, key}
                   : Action{Action::Press, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, key};
    case KEY_RIGHT:
      return stick ? Action{Action::Lean, SDL_CONTROLLER_AXIS_LEFTX, kFullLean, key}
                   : Action{Action::Press, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, key};
    case KEY_UP:
      return stick ? Action{Action::Lean, SDL_CONTROLLER_AXIS_LEFTY, -kFullLean, key}
                   : Action{Action::Press, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, key};
    default:
      return stick ? Action{Action::Lean, SDL_CONTROLLER_AXIS_LEFTY, kFullLean, key}
                   : Action{Action::Press, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, key};
  }
}

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseOffscreenDriver();
    // The offscreen window never has the keyboard focus, which SDL otherwise wants for pads.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ResetPuzzleState();
    app.Title = "Quilvane for WIN";
    app.ErrorBoxHandler = [this](const std::string&, const std::string& text) {
      errors.push_back(text);
    };
    app.Initialize();
    app.CreateForm(Form1);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const SDL_VirtualJoystickDesc description = PadDescription();
    firstPad = SDL_JoystickAttachVirtualEx(&description);
    ASSERT_GE(firstPad, 0) << SDL_GetError();
    // 1: a new mapping; 0: it replaced the one SDL makes up for a virtual pad.
    ASSERT_GE(SDL_GameControllerAddMapping(PadMapping(SDL_JoystickGetDeviceGUID(firstPad)).c_str()),
              0)
        << SDL_GetError();
  }

  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    Form1 = nullptr;  // the application below destroys it
  }

  TApplication app;
  std::vector<std::string> errors;
  int firstPad = -1;
};

TEST_F(GamepadTest, APadPlaysAStageToTheClearScreenAndIsPickedUpWhenPluggedInAgain) {
  std::vector<Action> actions = {
      // On the title: Right held long enough to repeat, then the stick back to stage 1.
      {Action::Hold, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, KEY_RIGHT},
  };
  std::vector<std::uint16_t> expected(1 + kRepeatsWanted, KEY_RIGHT);
  for (int i = 0; i < 1 + kRepeatsWanted; ++i) {
    actions.push_back({Action::Lean, SDL_CONTROLLER_AXIS_LEFTX, -kFullLean, KEY_LEFT});
    expected.push_back(KEY_LEFT);
  }
  // A lean within the dead zone is no key; the other buttons are.
  actions.push_back(
      {Action::Lean, SDL_CONTROLLER_AXIS_LEFTY, TGamepads::kStickDeadZone / 2, VK_NONE});
  for (std::uint16_t key : {KEY_ENTER, KEY_Z, KEY_X}) {
    actions.push_back(PressOf(key, 0));
    expected.push_back(key);
  }
  // The pad is unplugged and another one plugged in.
  actions.push_back({Action::Unplug, 0, 0, VK_NONE});
  actions.push_back({Action::Plug, 0, 0, VK_NONE});
  // A whole stage from the title, on the new pad.
  const std::vector<std::uint16_t> game =
      RecordedKeysFromTitle(std::string(QV_RECORDINGS_DIR) + "/stage01-clear.txt");
  for (std::size_t i = 0; i < game.size(); ++i) {
    actions.push_back(PressOf(game[i], static_cast<int>(i)));
    expected.push_back(game[i]);
  }

  Player player(actions, firstPad);
  std::vector<std::uint16_t> handled;
  const TKeyEvent gameHandler = Form1->OnKeyDown;
  Form1->OnKeyDown = [&](TObject* sender, std::uint16_t& key, TShiftState shift) {
    handled.push_back(key);
    gameHandler(sender, key, shift);
    player.KeyHandled();
  };
  // The loop ends once the player is done (or has failed).
  Form1->OnPaint = nullptr;
  const std::uint64_t framesBefore = Form1->FramesPresented();
  const SDL_TimerID timer = SDL_AddTimer(kTickMs, &Player::Tick, &player);
  ASSERT_NE(timer, 0) << SDL_GetError();
  struct Closer {
    Player& player;
    static Uint32 Check(Uint32 interval, void* self) {
      if (static_cast<Closer*>(self)->player.Finished())
        PushQuitRequest();
      return interval;
    }
  } closer{player};
  const SDL_TimerID closing = SDL_AddTimer(50, &Closer::Check, &closer);

  app.Run();
  SDL_RemoveTimer(timer);
  SDL_RemoveTimer(closing);

  EXPECT_EQ(player.Failure(), "");
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(handled, expected);
  EXPECT_EQ(Form1->FramesPresented() - framesBefore, handled.size()) << "one frame a press";
  EXPECT_EQ(Puzzle.gameState, STATE_CLEARED);
  FreshFrame fresh(Form1->ImageList1);
  EXPECT_TRUE(SameFrame(WindowPicture(*Form1), fresh.Compose(Form1->Image1, Form1->Image2)));
}

}  // namespace
