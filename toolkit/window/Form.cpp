// What every form does whatever shows it: it keeps its image controls and gathers the area that
// needs painting. Each window back end adds the window itself, the paint and the keys.
#include "toolkit/window/Form.h"

#include <algorithm>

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

bool TForm::CoveredByPicture(const TRect& area) const {
  return std::any_of(images_.begin(), images_.end(), [&](const TImage* image) {
    return image->Visible && image->Picture() && Contains(image->BoundsRect(), area);
  });
}
