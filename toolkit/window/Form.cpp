// What every form does whatever shows it: it keeps its image controls, gathers the area that
// needs painting, composes the client area in a picture of its own and hands it to its window,
// and decides the window's scale, place and full screen. The window itself is the back end's
// (WindowSystem.h).
#include "toolkit/window/Form.h"

#include <algorithm>
#include <string>

#include "toolkit/draw/Exception.h"
#include "toolkit/window/Application.h"
#include "toolkit/window/DesktopScale.h"
#include "toolkit/window/Placement.h"

namespace {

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

std::unique_ptr<TNativeWindow> MakeWindow(TApplication* owner, const TFormDescription& d) {
  CheckDescription(d);
  if (owner == nullptr || owner->WindowSystem() == nullptr)
    throw Exception("Form \"" + d.Caption + "\" has no initialised application to show it");
  return owner->WindowSystem()->MakeWindow(d);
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
    : description_(description), window_(MakeWindow(owner, description_)), frame_(0, 0) {}

TForm::~TForm() {
  for (TImage* image : images_) image->SetParent(nullptr);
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
  window_->Show();
  // Once the window is mapped the frame's size is known (where the window system tells it): the
  // outer corner can be put where it belongs, and a scale that no longer fits is lowered.
  if (!fullScreen_)
    Refit();
  showing_ = true;
  closed_ = false;
  Invalidate();
  PaintPending();
}

void TForm::Close() {
  window_->Hide();
  showing_ = false;
  closed_ = true;
}

std::uint32_t TForm::WindowID() const {
  return window_->Id();
}

void TForm::Announce(const std::string& announcement, const std::string& summary) {
  window_->Announce(announcement, summary);
}

bool TForm::KeyDown(std::uint16_t key, TShiftState shift) {
  const std::uint16_t pressed = key;
  if (OnKeyDown)
    OnKeyDown(this, key, shift);
  if (key == VK_NONE && pressed != VK_NONE)
    return true;
  // What every desktop window does with a key its handler left alone, where the window system
  // does not do it already.
  const TWindowKeys keys = window_->KeysLeftToForm();
  if (keys.CloseOnAltF4 && key == VK_F4 && shift.Contains(ssAlt))
    Close();
  if (keys.ScaleAndFullScreen)
    ScaleKeys(key, shift);
  return false;
}

void TForm::ScaleKeys(std::uint16_t key, TShiftState shift) {
  if (key == VK_F11 && !shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
    SetFullScreen(!fullScreen_);
    if (OnFullScreenKey)
      OnFullScreenKey(this);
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
    wanted = DesktopScale();
  else
    return;
  followsDesktopScale_ = key == '0' || key == VK_NUMPAD0;
  const int before = scale_;
  SetScale(wanted);
  if (scale_ != before && OnScaleChange)
    OnScaleChange(this, scale_);
  if (followsDesktopScale_ && OnDesktopScale)
    OnDesktopScale(this);
  if (OnZoomKey)
    OnZoomKey(this);
}

int TForm::LargestScale() const {
  const TRect usable = window_->UsableArea();
  return LargestFittingScale(TSize{description_.ClientWidth, description_.ClientHeight},
                             window_->Borders(), TSize{usable.Width(), usable.Height()});
}

void TForm::SetScale(int scale) {
  wantedScale_ = std::clamp(scale, kSmallestScale, kLargestScale);
  Refit();
}

void TForm::Refit() {
  fittedBorders_ = window_->Borders();
  scale_ = std::min(wantedScale_, LargestScale());
  if (!fullScreen_)
    PlaceWindow();
}

void TForm::PlaceWindow() {
  NoteMoveByPlayer();
  const TSize size{description_.ClientWidth * scale_, description_.ClientHeight * scale_};
  const TBorders b = window_->Borders();
  // The first place is where the window opens; once the player has moved it, a zoom keeps it
  // where they put it (a corner moved in to fit is not taken for a move: zooming back out
  // returns the window to the player's place).
  const TPoint wanted =
      playerCorner_.value_or(TPoint{description_.Left * scale_, description_.Top * scale_});
  const TPoint corner = OuterCornerOnArea(
      wanted, TSize{size.Width + b.Left + b.Right, size.Height + b.Top + b.Bottom},
      window_->UsableArea());
  window_->Place(size, corner);
  placedCorner_ = corner;
  placedBorders_ = b;
  Invalidate();
}

void TForm::NoteMoveByPlayer() {
  if (!placedCorner_)
    return;
  const std::optional<TPoint> present = window_->OuterCorner();
  if (present && !StillWherePlaced(*present, window_->Borders(), *placedCorner_, placedBorders_))
    playerCorner_ = *present;
}

void TForm::SetFullScreen(bool fullScreen) {
  if (fullScreen == fullScreen_)
    return;
  // The place the window comes back to is the one it has now.
  if (fullScreen)
    NoteMoveByPlayer();
  // Where the window system cannot do it, the window stays as it is.
  if (window_->SetFullScreen(fullScreen) != fullScreen)
    return;
  fullScreen_ = fullScreen;
  heldFullScreen_ = false;
  // Full screen moves the window: its place on leaving is the player's, not the one it has then.
  if (fullScreen_)
    placedCorner_.reset();
  // Back in a window: the scale is fitted again, as the screen may have changed meanwhile.
  if (!fullScreen_)
    Refit();
  Invalidate();
}

// Whether the window manager took the window out of full screen. Where the window system tells
// its state, that says so once it has held the window full screen; elsewhere, a full-screen
// window covers its display and one that no longer does was taken out.
bool TForm::LeftFullScreen() {
  if (const std::optional<bool> held = window_->HeldFullScreen()) {
    if (*held)
      heldFullScreen_ = true;
    return heldFullScreen_ && !*held;
  }
  const TRect display = window_->DisplayArea();
  const TSize size = window_->ClientSize();
  return !IsEmpty(display) && (size.Width < display.Width() || size.Height < display.Height());
}

void TForm::WindowChanged() {
  if (fullScreen_) {
    if (LeftFullScreen())
      SetFullScreen(false);
  } else if (window_->Borders() != fittedBorders_) {
    // The window manager's frame became known (or changed) after the last fit: the scale and
    // place are fitted again with it, as the zoom keys do.
    Refit();
  }
  Invalidate();
}

void TForm::WindowExposed() {
  window_->ForgetShown();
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
  return FullScreenPlacement(TSize{description_.ClientWidth, description_.ClientHeight},
                             window_->ClientSize());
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
    DrawPicture(frame_, *picture, image.Left, image.Top,
                Rect(0, 0, frame_.Width(), frame_.Height()));
}

const TBitmap* TForm::PictureFillingWindow() const {
  const auto top = std::find_if(images_.rbegin(), images_.rend(), [](const TImage* image) {
    return image->Visible && image->Picture();
  });
  if (top == images_.rend())
    return nullptr;
  const TBitmap& picture = *(*top)->Picture();
  const bool fills = (*top)->Left == 0 && (*top)->Top == 0 &&
                     picture.Width() == description_.ClientWidth &&
                     picture.Height() == description_.ClientHeight;
  return fills ? &picture : nullptr;
}

void TForm::Paint(const TRect& requested) {
  const TRect client = Rect(0, 0, description_.ClientWidth, description_.ClientHeight);
  TRect area = Intersection(requested, client);
  if (IsEmpty(area))
    return;

  // The game's visible surface fills the window and nothing lies over it: it is the frame, and
  // is shown as it is rather than copied onto the form's own first.
  if (const TBitmap* picture = PictureFillingWindow()) {
    window_->Present(*picture, area, Placement());
    ++framesPresented_;
    frameComposed_ = false;
    return;
  }
  // The form's own copy is made on the first paint that needs it, and composed whole when a
  // picture was shown in its place since, so that no part of it is out of date.
  if (frame_.Width() != client.Width() || frame_.Height() != client.Height())
    frame_ = TBitmap(client.Width(), client.Height());
  if (!frameComposed_)
    area = client;

  struct PaintingFlag {
    bool& flag;
    explicit PaintingFlag(bool& f) : flag(f) { flag = true; }
    ~PaintingFlag() { flag = false; }
  } painting(painting_);

  Fill(frame_, area, description_.Color);
  if (OnPaint && !CoveredByPicture(area))
    OnPaint(this);
  for (const TImage* image : images_)
    if (image->Visible && image->Picture())
      DrawPicture(frame_, *image->Picture(), image->Left, image->Top, area);

  window_->Present(frame_, area, Placement());
  ++framesPresented_;
  frameComposed_ = true;
}

bool TForm::CoveredByPicture(const TRect& area) const {
  return std::any_of(images_.begin(), images_.end(), [&](const TImage* image) {
    return image->Visible && image->Picture() && Contains(image->BoundsRect(), area);
  });
}
