// The one interface a window back end implements: everything else of the forms and the
// application object is shared by every platform (Form.cpp, Application.cpp beside this file).
//
//   TApplication --- StartWindowSystem() ---> TWindowSystem   (one a running application)
//        ^                                        |  MakeWindow(description)
//        |  TWindowEvents: keys, pads, exposes,   v
//        +- window changes, closes, quits ---- TNativeWindow    (one a form)
//
// A back end makes its windows, shows finished frames in them, answers what the screen around
// them is like and runs (or, in a page, subscribes to) the events, which it reports back through
// TWindowEvents. It decides nothing about scale, placement, full screen or painting: the shared
// form does, with the arithmetic of Placement.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Graphics.h"
#include "toolkit/window/Placement.h"
#include "toolkit/window/Presentation.h"
#include "toolkit/window/VirtualKeys.h"

struct TFormDescription;

// The desktop keys of a window, beyond the game's own.
struct TWindowKeys {
  bool CloseOnAltF4 = false;
  bool ScaleAndFullScreen = false;  // Ctrl+Plus, Ctrl+Minus, Ctrl+0 and F11
};

// One top-level window of the platform, made hidden, with the described caption, icon, border and
// client size. Raises Exception where the window system refuses.
class TNativeWindow {
 public:
  virtual ~TNativeWindow() = default;

  // The number the back end's events name this window by.
  virtual std::uint32_t Id() const = 0;
  // Which desktop keys the window system leaves to the form; the rest it answers itself, or
  // leaves to its host (a page leaves them all to the browser; Windows closes on Alt+F4 itself).
  virtual TWindowKeys KeysLeftToForm() const = 0;

  // Maps the window and raises it; the first time, settles how frames reach the screen (raises
  // Exception when there is no way on this display).
  virtual void Show() = 0;
  virtual void Hide() = 0;

  // The client area's size in screen pixels, as the window system has it now.
  virtual TSize ClientSize() const = 0;
  // Asks for a client area of `size` whose frame's outer corner lies at `outerCorner`.
  virtual void Place(TSize size, TPoint outerCorner) = 0;
  // The frame around the client area; nothing where the window system does not say (no window
  // manager, or not mapped yet).
  virtual TBorders Borders() const = 0;
  // Where the frame's outer corner is now, in screen pixels (the player may have moved the
  // window); nothing where the window system does not say. Asked only of a shown window that is
  // not full screen.
  virtual std::optional<TPoint> OuterCorner() const = 0;
  // The part of the window's display that windows may cover (without panels and docks), and the
  // whole display, in screen pixels; as they are now, not as they were at start-up.
  virtual TRect UsableArea() const = 0;
  virtual TRect DisplayArea() const = 0;
  // The scale the desktop asks for (see DesktopScale.h), read when the window was made.
  virtual int DesktopScale() const = 0;

  // Covers the whole display without a frame, or gives the window its frame back; returns
  // whether the window is full screen afterwards (a window system may not do it: with no window
  // manager on X, say). Raises Exception where the window system refuses outright.
  virtual bool SetFullScreen(bool fullScreen) = 0;
  // Whether the window manager holds the window full screen now, where the window system says;
  // nothing where it does not (the form then compares the window's size with the display's).
  virtual std::optional<bool> HeldFullScreen() const = 0;

  // Shows `area` of the finished `frame` in the window, placed as `placement` says (see
  // TPresenter::Present).
  virtual void Present(const TBitmap& frame, const TRect& area, const TPlacement& placement) = 0;
  // What the window showed was lost (another window lay over it, say): the next present draws the
  // whole window anew, the black around the frame too.
  virtual void ForgetShown() = 0;

  // Words for a player who listens through a screen reader. `announcement` is to be said now,
  // even when the same words were said last time (the same edge bumped twice); an empty one says
  // nothing. `summary` is the screen in short, what the window's accessible object gives when a
  // screen reader asks about it. Where no screen reader can listen, the words are dropped.
  virtual void Announce(const std::string& announcement, const std::string& summary) = 0;
};

// What the back end reports to the application object, one event at a time.
class TWindowEvents {
 public:
  // False once the main form is closed: a back end with an event loop then returns from Run.
  virtual bool Running() const = 0;
  // A key went down in the window; true when the form's handler took it (set it to VK_NONE), so
  // that the window system's own handling of the key (Windows' Alt+F4) is skipped.
  virtual bool KeyDown(std::uint32_t window, std::uint16_t key, TShiftState shift) = 0;
  // A gamepad's press, or a held direction's repeat: a key on the main form.
  virtual void PadKeyDown(std::uint16_t key) = 0;
  // Part of the window was uncovered: it shows what it showed, composing nothing.
  virtual void Exposed(std::uint32_t window) = 0;
  // The window's size, place or state changed; kAnyWindow where the window system cannot tell
  // which window it was.
  virtual void WindowChanged(std::uint32_t window) = 0;
  static constexpr std::uint32_t kAnyWindow = 0;
  // The screen's size changed: every window fits itself to it again.
  virtual void ScreenChanged() = 0;
  // The user asked to close the window, or the whole program.
  virtual void CloseAsked(std::uint32_t window) = 0;
  virtual void QuitAsked() = 0;
  // After each event (or each wait that ended with none): what was invalidated is painted.
  virtual void EventHandled() = 0;

 protected:
  ~TWindowEvents() = default;
};

class TWindowSystem {
 public:
  // Closes the window system; the windows made by it are gone by then.
  virtual ~TWindowSystem() = default;

  virtual std::unique_ptr<TNativeWindow> MakeWindow(const TFormDescription& description) = 0;

  // Hands the events to `events` until it is no longer running. A page has no loop of its own:
  // there it subscribes to the page's events and returns at once.
  virtual void Run(TWindowEvents& events) = 0;
};

// Each back end defines these two.
// Opens the window system; raises Exception, with the reason, when no display can be used.
// `windowClass` is the name the desktop knows the program's windows by, where it knows them by
// name (X11's WM_CLASS, Wayland's app id; not Windows, which goes by the program); empty: the
// window system's own choice.
std::unique_ptr<TWindowSystem> StartWindowSystem(const std::string& windowClass);
// Shows the error box (a stop icon, `caption`, `text`, one OK button) over `parent` (null: none),
// and writes the same text where it is kept when no box can be shown (standard error, the
// browser's console). Works before a window system starts, or where none could.
void ShowPlatformErrorBox(const std::string& caption, const std::string& text,
                          TNativeWindow* parent);
