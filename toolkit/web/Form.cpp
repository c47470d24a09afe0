// Forms in a web page. The page has one canvas, so it shows one form: the form paints into the
// canvas's picture and hands each painted rectangle to the canvas. Where the desktop has a window
// frame, a place on the screen and a title bar, the page has its own layout and title.
#include "toolkit/window/Form.h"

#include <algorithm>
#include <string>

#include "toolkit/draw/Exception.h"
#include "toolkit/web/Page.h"
#include "toolkit/window/Presentation.h"

namespace {

void CheckDescription(const TFormDescription& d) {
  if (d.ClientWidth <= 0 || d.ClientHeight <= 0)
    throw Exception("Form \"" + d.Caption + "\" has no client area (" +
                    std::to_string(d.ClientWidth) + " x " + std::to_string(d.ClientHeight) + ")");
}

}  // namespace

TForm::TForm(TApplication* owner, const TFormDescription& description)
    : owner_(owner), description_(description) {
  CheckDescription(description_);
  page::OpenCanvas(description_.ClientWidth, description_.ClientHeight);
}

TForm::~TForm() {
  for (TImage* image : images_) image->SetParent(nullptr);
  page::CloseCanvas();
}

void TForm::Show() {
  showing_ = true;
  closed_ = false;
  Invalidate();
  PaintPending();
}

void TForm::Close() {
  showing_ = false;
  closed_ = true;
}

// The page lays the canvas out itself, enlarged to the largest whole scale that fits the browser
// window, and full screen is the browser's own: the form's picture stays one canvas pixel a
// frame pixel, whatever scale the program asks for.
int TForm::LargestScale() const {
  return 1;
}

void TForm::SetScale(int) {
  scale_ = 1;
}

void TForm::SetFullScreen(bool) {}

std::uint32_t TForm::WindowID() const {
  return 1;  // the page's one canvas
}

// The window keys of the desktop (Alt+F4) belong to the browser here.
void TForm::KeyDown(std::uint16_t key, TShiftState shift) {
  if (OnKeyDown)
    OnKeyDown(this, key, shift);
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
    page::CopyToCanvas(*picture, image.Left, image.Top, image.BoundsRect());
}

void TForm::Paint(const TRect& requested) {
  const TRect area = page::CanvasArea(requested);
  if (IsEmpty(area))
    return;

  struct PaintingFlag {
    bool& flag;
    explicit PaintingFlag(bool& f) : flag(f) { flag = true; }
    ~PaintingFlag() { flag = false; }
  } painting(painting_);

  // The background shows only where no picture covers the area.
  if (!CoveredByPicture(area)) {
    page::FillCanvas(area, description_.Color);
    if (OnPaint)
      OnPaint(this);
  }
  for (const TImage* image : images_)
    if (image->Visible && image->Picture())
      page::CopyToCanvas(*image->Picture(), image->Left, image->Top, area);

  page::Present(area);
  ++framesPresented_;
}
