// Forms on SDL2. A paint composes the client area in the form's own picture in memory: it fills
// the background, raises OnPaint where no picture covers the area, draws the visible pictures
// back to front, and hands the painted rectangle to the presenter, which puts it on the screen.
#include "toolkit/window/Form.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "toolkit/draw/Exception.h"
#include "toolkit/sdl/Presenter.h"
#include "toolkit/sdl/X11Resources.h"
#include "toolkit/sdl/X11Screen.h"
#include "toolkit/window/DesktopScale.h"
#include "toolkit/window/Placement.h"

namespace {

std::string SdlFailure(const std::string& what) {
  return what + ": " + SDL_GetError();
}

void CheckDescription(const TFormDescription& d) {
  if (d.ClientWidth <= 0 || d.ClientHeight <= 0)
    throw Exception("Form \"" + d.Caption + "\" has no client area (" +
                    std::to_string(d.ClientWidth) + " x " + std::to_string(d.ClientHeight) + ")");
  if (!d.BorderIcons.SystemMenu || !d.BorderIcons.Minimize)
    throw Exception("Form \"" + d.Caption +
                    "\": every window has a system menu and a minimise button");
  const bool sizeable = d.BorderStyle == TFormBorderStyle::bsSizeable;
  if (d.BorderIcons.Maximize != sizeable)
    throw Exception("Form \"" + d.Caption + "\": a maximise button goes with a sizeable border " +
                    "and only with one");
  const auto pixels = static_cast<std::size_t>(std::max(d.Icon.Width, 0)) *
                      static_cast<std::size_t>(std::max(d.Icon.Height, 0));
  if (d.Icon.Width < 0 || d.Icon.Height < 0 || d.Icon.Colors.size() != pixels ||
      d.Icon.Opaque.size() != pixels)
    throw Exception("Form \"" + d.Caption + "\" has a damaged icon");
}

void SetIcon(SDL_Window* window, const TMaskedImage& icon) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, icon.Width, icon.Height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface)
    throw Exception(SdlFailure("Cannot make the window icon"));
  for (int y = 0; y < icon.Height; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < icon.Width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * icon.Width + x;
      row[x] = icon.Opaque[i] ? (0xFF000000u | icon.Colors[i]) : 0u;
    }
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// Paints `area` of the frame in one colour (the form's background).
void Fill(TBitmap& frame, const TRect& area, TColor color) {
  for (int y = area.Top; y < area.Bottom; ++y)
    std::fill(frame.Row(y) + area.Left, frame.Row(y) + area.Right, color);
}

// Copies the part of `picture`, placed at (left, top) of the frame, that lies in `area`.
void DrawPicture(TBitmap& frame, const TBitmap& picture, int left, int top, const TRect& area) {
  const TRect part =
      Intersection(area, Rect(left, top, left + picture.Width(), top + picture.Height()));
  if (IsEmpty(part))
    return;
  for (int y = part.Top; y < part.Bottom; ++y)
    std::copy_n(picture.Row(y - top) + (part.Left - left), part.Width(), frame.Row(y) + part.Left);
}

}  // namespace

TForm::TForm(TApplication* owner, const TFormDescription& description)
    : owner_(owner), description_(description) {
  CheckDescription(description_);
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (description_.BorderStyle == TFormBorderStyle::bsSizeable)
    flags |= SDL_WINDOW_RESIZABLE;
  // Placed by its client area for now; Show moves it once the frame's size is known.
  window_ = SDL_CreateWindow(description_.Caption.c_str(), description_.Left, description_.Top,
                             description_.ClientWidth, description_.ClientHeight, flags);
  if (!window_)
    throw Exception(SdlFailure("Cannot open the window \"" + description_.Caption + "\""));
  if (description_.Icon.Width > 0 && description_.Icon.Height > 0) {
    try {
      SetIcon(window_, description_.Icon);
    } catch (...) {
      SDL_DestroyWindow(window_);
      throw;
    }
  }
  desktopScale_ = DesktopScaleFrom(std::getenv("GDK_SCALE"), XftDpiOfDisplay(window_));
}

TForm::~TForm() {
  for (TImage* image : images_) image->SetParent(nullptr);
  presenter_.reset();  // a renderer goes before its window
  SDL_DestroyWindow(window_);
}

void TForm::Show() {
  if (!presenter_) {
    // Before the window is mapped: a renderer may have to make the window anew.
    presenter_ = MakePresenter(window_, description_.ClientWidth, description_.ClientHeight);
    frame_ = std::make_unique<TBitmap>(description_.ClientWidth, description_.ClientHeight);
  }
  SDL_ShowWindow(window_);
  WatchX11Screen(window_);
  // Once the window is mapped the frame's size is known (where the window system tells it): the
  // outer corner can be put where it belongs, and a scale that no longer fits is lowered.
  if (!fullScreen_)
    Refit();
  SDL_RaiseWindow(window_);
  showing_ = true;
  closed_ = false;
  Invalidate();
  PaintPending();
}

void TForm::Close() {
  SDL_HideWindow(window_);
  showing_ = false;
  closed_ = true;
}

std::uint32_t TForm::WindowID() const {
  return SDL_GetWindowID(window_);
}

void TForm::KeyDown(std::uint16_t key, TShiftState shift) {
  if (OnKeyDown)
    OnKeyDown(this, key, shift);
  // What every desktop window does with a key its handler left alone.
  if (key == VK_F4 && shift.Contains(ssAlt))
    Close();
  ScaleKeys(key, shift);
}

void TForm::ScaleKeys(std::uint16_t key, TShiftState shift) {
  if (key == VK_F11 && !shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
    SetFullScreen(!fullScreen_);
    return;
  }
  // In full screen the scale is the largest that fits; the zoom keys wait for the window.
  if (!shift.Contains(ssCtrl) || shift.Contains(ssAlt) || fullScreen_)
    return;
  int wanted = scale_;
  if (key == VK_OEM_PLUS || key == VK_ADD)
    wanted = scale_ + 1;
  else if (key == VK_OEM_MINUS || key == VK_SUBTRACT)
    wanted = scale_ - 1;
  else if (key == '0' || key == VK_NUMPAD0)
    wanted = desktopScale_;
  else
    return;
  const int before = scale_;
  SetScale(wanted);
  if (scale_ != before && OnScaleChange)
    OnScaleChange(this, scale_);
}

namespace {

// The window frame's thickness on each side; nothing where the window system does not say (no
// window manager, or the window is not mapped yet).
TBorders FrameBorders(SDL_Window* window) {
  TBorders b;
  if (SDL_GetWindowBordersSize(window, &b.Top, &b.Left, &b.Bottom, &b.Right) != 0)
    b = TBorders{};
  return b;
}

TRect FromSdl(const SDL_Rect& r) {
  return Rect(r.x, r.y, r.x + r.w, r.y + r.h);
}

TSize SizeOf(const TRect& r) {
  return TSize{r.Width(), r.Height()};
}

// The whole display the window is on, at its present size.
TRect DisplayArea(SDL_Window* window) {
  SDL_Rect bounds{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) != 0)
    bounds = SDL_Rect{0, 0, 0, 0};
  const std::optional<TRect> screen = X11ScreenArea(window);
  if (!screen)
    return FromSdl(bounds);
  // SDL keeps the sizes it read at start-up: with one display, that display is the X screen as
  // it is now; with more, each keeps SDL's place, cut to the screen.
  return SDL_GetNumVideoDisplays() == 1 ? *screen : Intersection(FromSdl(bounds), *screen);
}

// The part of the window's display that windows may cover (without panels and docks).
TRect UsableArea(SDL_Window* window) {
  if (X11ScreenArea(window))
    return UsableArea(DisplayArea(window), X11WorkArea(window));
  SDL_Rect area{0, 0, 0, 0};
  const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0)
    area = SDL_Rect{0, 0, 0, 0};
  return FromSdl(area);
}

}  // namespace

int TForm::LargestScale() const {
  return LargestFittingScale(TSize{description_.ClientWidth, description_.ClientHeight},
                             FrameBorders(window_), SizeOf(UsableArea(window_)));
}

void TForm::SetScale(int scale) {
  wantedScale_ = std::clamp(scale, kSmallestScale, kLargestScale);
  Refit();
}

void TForm::Refit() {
  fittedBorders_ = FrameBorders(window_);
  scale_ = std::min(wantedScale_, LargestScale());
  if (!fullScreen_)
    PlaceWindow();
}

void TForm::PlaceWindow() {
  const int width = description_.ClientWidth * scale_;
  const int height = description_.ClientHeight * scale_;
  // SDL waits for the window system after a resize or a move, so only real changes are asked for.
  int shownWidth = 0, shownHeight = 0;
  SDL_GetWindowSize(window_, &shownWidth, &shownHeight);
  if (shownWidth != width || shownHeight != height)
    SDL_SetWindowSize(window_, width, height);
  // SDL places a window by its client area; the described place is the outer corner's.
  const TBorders b = FrameBorders(window_);
  const TPoint corner = OuterCornerOnArea(
      TPoint{description_.Left * scale_, description_.Top * scale_},
      TSize{width + b.Left + b.Right, height + b.Top + b.Bottom}, UsableArea(window_));
  int shownLeft = 0, shownTop = 0;
  SDL_GetWindowPosition(window_, &shownLeft, &shownTop);
  if (shownLeft != corner.X + b.Left || shownTop != corner.Y + b.Top)
    SDL_SetWindowPosition(window_, corner.X + b.Left, corner.Y + b.Top);
  Invalidate();
}

void TForm::SetFullScreen(bool fullScreen) {
  if (fullScreen == fullScreen_)
    return;
  // On X only a window manager makes a window full screen; with none, the request would change
  // nothing on the screen, and the window stays as it is.
  if (fullScreen && X11HasWindowManager(window_) == false)
    return;
  if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    throw Exception(SdlFailure(fullScreen ? "Cannot show the window full screen"
                                          : "Cannot take the window out of full screen"));
  fullScreen_ = fullScreen;
  heldFullScreen_ = false;
  // Back in a window: the scale is fitted again, as the screen may have changed meanwhile.
  if (!fullScreen_)
    Refit();
  Invalidate();
}

// Whether the window manager took the window out of full screen. On X its state says so once it
// has held the window full screen; elsewhere, a full-screen window covers its display and one that
// no longer does was taken out.
bool TForm::LeftFullScreen() {
  if (const std::optional<bool> held = X11HeldFullScreen(window_)) {
    if (*held)
      heldFullScreen_ = true;
    return heldFullScreen_ && !*held;
  }
  const TRect display = DisplayArea(window_);
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return !IsEmpty(display) && (width < display.Width() || height < display.Height());
}

void TForm::WindowChanged() {
  if (fullScreen_) {
    if (LeftFullScreen())
      SetFullScreen(false);
  } else if (FrameBorders(window_) != fittedBorders_) {
    // The window manager's frame became known (or changed) after the last fit: the scale and
    // place are fitted again with it, as the zoom keys do.
    Refit();
  }
  Invalidate();
}

void TForm::WindowExposed() {
  if (presenter_)
    presenter_->ForgetShown();
  WindowChanged();
}

void TForm::ScreenChanged() {
  // In full screen the window manager gives the window the screen's new size.
  if (!fullScreen_)
    Refit();
  Invalidate();
}

TPlacement TForm::Placement() const {
  if (!fullScreen_)
    return TPlacement{scale_, 0, 0};
  TSize window;
  SDL_GetWindowSize(window_, &window.Width, &window.Height);
  return FullScreenPlacement(TSize{description_.ClientWidth, description_.ClientHeight}, window);
}

void TForm::PaintImageNow(const TImage& image) {
  if (!showing_)
    return;
  if (!painting_) {
    Paint(image.BoundsRect());
    return;
  }
  // Asked from OnPaint: the paint under way draws it and presents the result.
  if (const TBitmap* picture = image.Picture())
    DrawPicture(*frame_, *picture, image.Left, image.Top,
                Rect(0, 0, frame_->Width(), frame_->Height()));
}

void TForm::Paint(const TRect& requested) {
  const TRect area = Intersection(requested, Rect(0, 0, frame_->Width(), frame_->Height()));
  if (IsEmpty(area))
    return;

  struct PaintingFlag {
    bool& flag;
    explicit PaintingFlag(bool& f) : flag(f) { flag = true; }
    ~PaintingFlag() { flag = false; }
  } painting(painting_);

  Fill(*frame_, area, description_.Color);
  if (OnPaint && !CoveredByPicture(area))
    OnPaint(this);
  for (const TImage* image : images_)
    if (image->Visible && image->Picture())
      DrawPicture(*frame_, *image->Picture(), image->Left, image->Top, area);

  presenter_->Present(*frame_, area, Placement());
  ++framesPresented_;
}
