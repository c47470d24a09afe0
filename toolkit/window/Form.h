// A form: one top-level window of the program, built from a description of its settings, that
// shows its image controls and raises create, key-down and paint events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/draw/Graphics.h"
#include "toolkit/draw/Image.h"
#include "toolkit/draw/ImageList.h"
#include "toolkit/window/Placement.h"
#include "toolkit/window/Presentation.h"
#include "toolkit/window/VirtualKeys.h"
#include "toolkit/window/WindowSystem.h"

class TApplication;

// Whatever raises an event names itself as its sender.
class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;
// A key handler that sets the key to VK_NONE marks it handled: the window then skips its own
// handling of that key (Alt+F4 closing it), on every window system: the form's where the form
// closes on Alt+F4 itself, the system's where the system does (Windows).
using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;

enum class TFormBorderStyle {
  bsSingle,    // a thin fixed frame with a title bar: the user cannot resize the window
  bsSizeable,  // a frame the user can drag to resize the window
};

// The buttons of the title bar. The window system always gives a window its system menu and a
// minimise button; it offers maximising exactly when the window can be resized.
struct TBorderIcons {
  bool SystemMenu = true;
  bool Minimize = true;
  bool Maximize = false;
};

// Everything a form is built from, fixed for the life of its window.
struct TFormDescription {
  std::string Caption;
  int Left = 0;  // screen position of the window's outer top-left corner, frame included
  int Top = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  TFormBorderStyle BorderStyle = TFormBorderStyle::bsSingle;
  TBorderIcons BorderIcons;
  TColor Color = clBlack;  // shown where no picture covers the client area
  TMaskedImage Icon;       // the title bar's icon; none when it is 0 x 0
  bool Visible = true;     // whether the form shows itself once its create event has run
};

class TForm : public TObject, private TImageHost {
 public:
  // Makes the window, hidden, through the owner's window system; raises Exception when the
  // description cannot be shown as a window, the owner has not been initialised, or the window
  // system refuses the window.
  TForm(TApplication* owner, const TFormDescription& description);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Run once the whole form has been built, before it is first shown.
  TNotifyEvent OnCreate;
  TKeyEvent OnKeyDown;
  // Raised within a paint when part of the area to paint has no picture over it.
  TNotifyEvent OnPaint;

  const TFormDescription& Description() const { return description_; }
  bool Showing() const { return showing_; }

  // Puts an image control on the form; each one inserted lies in front of those before it.
  void InsertControl(TImage& image);

  // Maps the window with its outer corner at the described place and paints it at once. The
  // first time, the window system settles how pictures reach the screen and raises Exception
  // when there is no way on this display.
  void Show();
  // Takes the window off the screen; closing the main form ends the application's event loop.
  void Close();
  // The whole client area needs painting again at the next paint.
  void Invalidate();

  // Scale: every pixel of the client area is shown as a Scale() x Scale() block of the window,
  // which is ClientWidth x ClientHeight times the scale. The player changes it with Ctrl+Plus
  // and Ctrl+Minus (the keypad's too) by one step, and Ctrl+0 goes back to the desktop's scale.
  int Scale() const { return scale_; }
  // Sets the scale, lowered to the largest at which the window fits the usable area of its
  // display (and kept from 1 to 8). The window takes the new size; its outer corner stays where
  // the player put the window, moved in only as far as needed to lie on the usable area. Until
  // the player moves it, the window keeps to its first place: (Left, Top) times the scale. When
  // the screen or the window's frame changes, the scale asked for is fitted again.
  void SetScale(int scale);
  // The largest scale at which the whole window, its frame included, fits the usable area.
  int LargestScale() const;
  // The scale the desktop asks for (see DesktopScale.h), read when the window was made.
  int DesktopScale() const { return window_->DesktopScale(); }
  // Raised after the player changed the scale with the keys (not after SetScale).
  std::function<void(TObject* sender, int scale)> OnScaleChange;
  // Raised after every Ctrl+0, whether or not the scale changed (after OnScaleChange where it
  // did): the player asked for the desktop's scale, not for a scale of their own.
  TNotifyEvent OnDesktopScale;
  // Whether the player's last zoom key was Ctrl+0, so that the scale follows the desktop's.
  bool FollowsDesktopScale() const { return followsDesktopScale_; }

  // Full screen (F11 toggles it): the window covers the display, without a change of video mode,
  // and shows the client area centred at the largest scale that fits, black around it. Leaving
  // it, or the window manager taking the window out of it, brings back its size and the place
  // the player had put it at (as SetScale places it). Where the window system does not do it,
  // the window stays as it was.
  bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool fullScreen);

  // For a player who listens through a screen reader (see TNativeWindow::Announce): says
  // `announcement` now, and keeps `summary` as what the window says of the screen when asked.
  void Announce(const std::string& announcement, const std::string& summary);
  // Raised after each zoom key and each F11 the form answered, whether or not the scale or full
  // screen changed, so that a player who listens hears where things stand.
  TNotifyEvent OnZoomKey;
  TNotifyEvent OnFullScreenKey;

  // The window system's number for this window, which its events carry.
  std::uint32_t WindowID() const;
  // How many times a picture has been handed to the screen, by paints and by image repaints.
  std::uint64_t FramesPresented() const { return framesPresented_; }

 private:
  friend class TApplication;

  // A key went down in the window (a held key's repeats too); true when the key-down handler
  // took it (set it to VK_NONE).
  bool KeyDown(std::uint16_t key, TShiftState shift);
  // Paints whatever has been invalidated since the last paint.
  void PaintPending();
  // The window's size, place or state changed: if the window manager took it out of full screen,
  // it gets its size and place back; if the window manager's frame became known, the scale and
  // place are fitted again with it.
  void WindowChanged();
  // Whether the window manager took the window out of full screen (see WindowChanged).
  bool LeftFullScreen();
  // What the window showed was lost: the whole window is shown again, black around the frame.
  void WindowExposed();
  // The screen's size changed: the scale and place are fitted to it again.
  void ScreenChanged();
  // The keys every form of this toolkit answers after its key-down handler: zoom and full screen.
  void ScaleKeys(std::uint16_t key, TShiftState shift);
  // Fits the scale asked for last to the screen as it is now, and places the window.
  void Refit();
  // Gives the window the size and place of the current scale.
  void PlaceWindow();
  // Notes where the player put the window, if it moved since the form last placed it.
  void NoteMoveByPlayer();
  // Where the client area goes in the window at present.
  TPlacement Placement() const;

  void InvalidateRect(const TRect& area) override;
  void PaintImageNow(const TImage& image) override;
  void RemoveImage(const TImage& image) override;

  void Paint(const TRect& area);
  bool CoveredByPicture(const TRect& area) const;
  // The picture of the front-most visible image when it fills the client area exactly; null when
  // the frame has to be composed.
  const TBitmap* PictureFillingWindow() const;

  TFormDescription description_;
  std::unique_ptr<TNativeWindow> window_;
  // The client area as composed, made on the first paint that composes: none while a picture
  // fills the window (see PictureFillingWindow).
  TBitmap frame_;
  bool frameComposed_ = false;   // frame_ holds the whole client area as last painted
  std::vector<TImage*> images_;  // back to front
  TRect invalid_;                // the smallest rectangle holding every invalidated area
  bool showing_ = false;
  bool closed_ = false;
  bool painting_ = false;
  int scale_ = 1;
  int wantedScale_ = 1;  // the scale last asked for; a smaller screen may lower scale_ below it
  bool fullScreen_ = false;
  bool followsDesktopScale_ = false;
  bool heldFullScreen_ = false;  // the window manager has held the window full screen
  TBorders fittedBorders_;       // the frame SetScale last fitted the window with
  // Where the player last put the window's outer corner; none while it keeps to its first place.
  std::optional<TPoint> playerCorner_;
  // The outer corner the form last asked for, and the frame then; none in full screen, where the
  // window is not where the form put it.
  std::optional<TPoint> placedCorner_;
  TBorders placedBorders_;
  std::uint64_t framesPresented_ = 0;
};
