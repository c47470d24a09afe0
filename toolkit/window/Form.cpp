// Forms on SDL2. A paint composes the client area in the form's own picture in memory: it fills
// the background, raises OnPaint where no picture covers the area, draws the visible pictures
// back to front, and hands the painted rectangle to the presenter, which puts it on the screen.
#include "toolkit/window/Form.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "toolkit/draw/Exception.h"
#include "toolkit/window/Presenter.h"

namespace {

bool IsEmpty(const TRect& r) {
  return r.Left >= r.Right || r.Top >= r.Bottom;
}

TRect Intersection(const TRect& a, const TRect& b) {
  return Rect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom));
}

TRect BoundingUnion(const TRect& a, const TRect& b) {
  if (IsEmpty(a))
    return b;
  if (IsEmpty(b))
    return a;
  return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
              std::max(a.Bottom, b.Bottom));
}

bool Contains(const TRect& outer, const TRect& inner) {
  return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
         outer.Bottom >= inner.Bottom;
}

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
}

TForm::~TForm() {
  for (TImage* image : images_) image->SetParent(nullptr);
  presenter_.reset();  // a renderer goes before its window
  SDL_DestroyWindow(window_);
}

void TForm::InsertControl(TImage& image) {
  if (TImageHost* previous = image.Parent())
    previous->RemoveImage(image);
  image.SetParent(this);
  images_.push_back(&image);
  InvalidateRect(image.BoundsRect());
}

void TForm::RemoveImage(const TImage& image) {
  std::erase(images_, &image);
}

void TForm::Show() {
  if (!presenter_) {
    // Before the window is mapped: a renderer may have to make the window anew.
    presenter_ = MakePresenter(window_, description_.ClientWidth, description_.ClientHeight);
    frame_ = std::make_unique<TBitmap>(description_.ClientWidth, description_.ClientHeight);
  }
  SDL_ShowWindow(window_);
  // SDL places a window by its client area. Once the window is mapped the frame's size is known
  // (where the window system tells it), and the outer corner can be put where it belongs.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
    top = left = 0;
  if (top != 0 || left != 0)
    SDL_SetWindowPosition(window_, description_.Left + left, description_.Top + top);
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

void TForm::Invalidate() {
  InvalidateRect(Rect(0, 0, description_.ClientWidth, description_.ClientHeight));
}

void TForm::InvalidateRect(const TRect& area) {
  const TRect client = Rect(0, 0, description_.ClientWidth, description_.ClientHeight);
  const TRect part = Intersection(area, client);
  if (!IsEmpty(part))
    invalid_ = BoundingUnion(invalid_, part);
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
}

void TForm::PaintPending() {
  if (!showing_ || IsEmpty(invalid_))
    return;
  // Cleared first: a paint that fails is not tried again after every following event.
  const TRect area = invalid_;
  invalid_ = TRect{};
  Paint(area);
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

bool TForm::CoveredByPicture(const TRect& area) const {
  return std::any_of(images_.begin(), images_.end(), [&](const TImage* image) {
    return image->Visible && image->Picture() && Contains(image->BoundsRect(), area);
  });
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

  presenter_->Present(*frame_, area);
  ++framesPresented_;
}
