/*
 * Makes an image's bitmap and canvas on the first Canvas call and passes later changes on to the
 * host window.
 */
#include "toolkit/draw/Image.h"

TImage::TImage(int left, int top, int width, int height)
    : Left(left), Top(top), Width(width), Height(height) {}

TImage::~TImage() {
  if (parent_)
    parent_->RemoveImage(*this);
}

TCanvas& TImage::Canvas() {
  if (!canvas_) {
    picture_ = std::make_unique<TBitmap>(Width, Height);
    canvas_ = std::make_unique<TCanvas>(*picture_);
    // Capturing `this` holds for the canvas's lifetime, since the image owns the canvas and can be
    // neither copied nor moved.
    canvas_->OnChange = [this] { PictureChanged(); };
  }
  return *canvas_;
}

void TImage::Repaint() {
  if (parent_ && Visible)
    parent_->PaintImageNow(*this);
}

void TImage::PictureChanged() {
  // A hidden image is a drawing surface only: changing it shows nothing.
  if (parent_ && Visible)
    parent_->InvalidateRect(BoundsRect());
}
