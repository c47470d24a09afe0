// A form's window on Win32 (see TWin32Window.cpp). Kept free of <windows.h>, so the shared
// headers' virtual-key names stay as they are wherever this is included.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/win32/Accessibility.h"
#include "toolkit/window/Form.h"
#include "toolkit/window/WindowSystem.h"

struct HWND__;
struct HICON__;

// Registers the window class that every form's window is made from (once a run).
void RegisterFormWindowClass(const std::wstring& className);

class TWin32Window : public TNativeWindow {
 public:
  // `events` is the window system's receiver of events: null until its loop runs. `activated`
  // is told when the program becomes the active one (true) or stops being it (false).
  TWin32Window(const TFormDescription& description, const std::wstring& className,
               TWindowEvents* const& events, std::function<void(bool active)> activated);
  ~TWin32Window() override;
  TWin32Window(const TWin32Window&) = delete;
  TWin32Window& operator=(const TWin32Window&) = delete;

  HWND__* Handle() const { return window_; }

  std::uint32_t Id() const override { return id_; }
  // Alt+F4 is the system's: its default handling of the key closes the window.
  TWindowKeys KeysLeftToForm() const override { return {.ScaleAndFullScreen = true}; }
  void Show() override;
  void Hide() override;
  TSize ClientSize() const override;
  void Place(TSize size, TPoint outerCorner) override;
  TBorders Borders() const override;
  std::optional<TPoint> OuterCorner() const override;
  TRect UsableArea() const override;
  TRect DisplayArea() const override;
  int DesktopScale() const override { return desktopScale_; }
  bool SetFullScreen(bool fullScreen) override;
  // Full screen is the window's own borderless style, not a window manager's state: nothing but
  // the game takes it away, so a size short of the monitor's on the way there (Wine's window
  // manager may pass through one) never counts as having left it.
  std::optional<bool> HeldFullScreen() const override { return fullScreen_; }
  void Present(const TBitmap& frame, const TRect& area, const TPlacement& placement) override;
  // WM_PAINT shows the whole window from its own picture: nothing is forgotten.
  void ForgetShown() override {}
  // The client area's accessible object takes the words (Accessibility.h).
  void Announce(const std::string& announcement, const std::string& summary) override {
    accessibility_.Announce(announcement, summary);
  }

  // The window procedure's work for this window; false when the system's default is wanted
  // instead (`result` is then left alone).
  bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                     std::intptr_t& result);

 private:
  void Paint();
  void ShowNow();
  // The display changed (its size, its work area, or the window's DPI): full screen covers the
  // display as it is now, and the form fits the window to it again.
  void ScreenChanged();
  // Moves and sizes the window without reporting it back as a change from outside.
  void SetBounds(int left, int top, int width, int height);

  HWND__* window_ = nullptr;
  HICON__* smallIcon_ = nullptr;  // made from the description's icon; destroyed here
  TWindowEvents* const& events_;
  std::function<void(bool)> activated_;
  std::uint32_t id_;
  int desktopScale_ = 1;
  unsigned long style_;  // the windowed style
  bool fullScreen_ = false;
  bool placing_ = false;    // within SetBounds
  bool showAsked_ = false;  // Show was called; the window appears with its first frame
  // What the window shows, client size and 32-bit pixels top row first; WM_PAINT copies it out,
  // so uncovering the window repaints it without composing anything.
  std::vector<std::uint32_t> shown_;
  TShownPicture shownPicture_;          // its placement and size
  TWindowAccessibility accessibility_;  // what screen readers read of the client area
};
