// The window system on Win32: one window class for the forms, a message loop that hands each
// window's messages to the form and polls the gamepads, and MessageBoxW as the error box.
#include <memory>
#include <optional>
#include <string>

#include "toolkit/draw/Exception.h"
#include "toolkit/win32/Text.h"
#include "toolkit/win32/Win32Window.h"
#include "toolkit/win32/XInputPads.h"
#include "toolkit/window/WindowSystem.h"

// After the shared headers: <windows.h> defines the virtual-key names as macros of the same value.
#include <windows.h>

namespace {

// The window class of the game's form. Windows knows a program's windows by its executable (the
// taskbar groups them so, with its icon), not by their class, so the name the application gives
// for the desktop is not needed here.
constexpr const wchar_t* kFormClassName = L"TForm1";

class TWin32WindowSystem : public TWindowSystem {
 public:
  TWin32WindowSystem() : className_(kFormClassName) { RegisterFormWindowClass(className_); }

  ~TWin32WindowSystem() override {
    pads_.reset();
    UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
  }

  TWin32WindowSystem(const TWin32WindowSystem&) = delete;
  TWin32WindowSystem& operator=(const TWin32WindowSystem&) = delete;

  std::unique_ptr<TNativeWindow> MakeWindow(const TFormDescription& description) override {
    return std::make_unique<TWin32Window>(description, className_, events_,
                                          [this](bool active) { Activated(active); });
  }

  // The gamepads are looked for once the loop runs, after the first frame is on screen.
  void Run(TWindowEvents& events) override {
    events_ = &events;
    struct Leaving {
      TWindowEvents*& events;
      ~Leaving() { events = nullptr; }
    } leaving{events_};
    pads_.emplace([&events](std::uint16_t key) { events.PadKeyDown(key); });
    pads_->SetActive(active_);
    events.EventHandled();
    while (events.Running()) {
      // Messages first; between them, the pads when their time comes.
      const DWORD waited = MsgWaitForMultipleObjectsEx(0, nullptr, pads_->MillisecondsToPoll(),
                                                       QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      if (waited == WAIT_FAILED)
        throw Exception("Cannot wait for window messages: " + LastErrorText());
      MSG message;
      while (events.Running() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {  // the session is ending
          events.QuitAsked();
          break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        events.EventHandled();
      }
      if (events.Running()) {
        pads_->Poll();
        events.EventHandled();
      }
    }
  }

 private:
  // The program became the active one, or stopped being it: the pads follow.
  void Activated(bool active) {
    active_ = active;
    if (pads_)
      pads_->SetActive(active);
  }

  std::wstring className_;
  bool active_ = false;  // the program is the active one (a window of it has the keyboard)
  TWindowEvents* events_ = nullptr;  // while Run runs
  std::optional<TXInputPads> pads_;  // from the start of the loop until the system closes
};

}  // namespace

std::unique_ptr<TWindowSystem> StartWindowSystem(const std::string& windowClass) {
  // While the game runs it holds a mutex named by its application id, for every session: the
  // uninstaller asks for it and removes nothing while it is there. Let go when the program ends.
  CreateMutexW(nullptr, FALSE, Wide("Global\\" + windowClass).c_str());
  return std::make_unique<TWin32WindowSystem>();
}

void ShowPlatformErrorBox(const std::string& caption, const std::string& text,
                          TNativeWindow* parent) {
  // Written before the box is up, where there is somewhere to write it.
  const std::string line = (caption.empty() ? text : caption + ": " + text) + "\n";
  HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  DWORD written = 0;
  if (errors != nullptr && errors != INVALID_HANDLE_VALUE)
    WriteFile(errors, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  HWND owner = parent ? static_cast<TWin32Window*>(parent)->Handle() : nullptr;
  MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONSTOP);
}
