// An image control: a rectangle of a window that shows a picture. The picture is made the first
// time its drawing surface is asked for; every change drawn on it marks the control's area of
// the window for repainting, as long as the control is visible.
#pragma once

#include <memory>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/Graphics.h"

class TImage;

// What an image control needs of the window it sits on.
class TImageHost {
 public:
  // `area`, in client coordinates, needs painting again at the window's next paint.
  virtual void InvalidateRect(const TRect& area) = 0;
  // Draws the image's picture onto the window at once.
  virtual void PaintImageNow(const TImage& image) = 0;
  // The image is going away; the window must forget it.
  virtual void RemoveImage(const TImage& image) = 0;

 protected:
  ~TImageHost() = default;
};

class TImage {
 public:
  TImage(int left, int top, int width, int height);
  ~TImage();
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  // Position and size in the window's client area.
  int Left;
  int Top;
  int Width;
  int Height;
  bool Visible = true;

  // The drawing surface of the picture; the first call makes a Width x Height picture.
  TCanvas& Canvas();
  // The picture, or null while nothing has asked for the drawing surface.
  const TBitmap* Picture() const { return picture_.get(); }
  // Has the window draw this picture now, without waiting for its next paint.
  void Repaint();

  TRect BoundsRect() const { return Rect(Left, Top, Left + Width, Top + Height); }

  // The window that shows this image; the window sets it when the image is put on it.
  TImageHost* Parent() const { return parent_; }
  void SetParent(TImageHost* parent) { parent_ = parent; }

 private:
  void PictureChanged();

  TImageHost* parent_ = nullptr;
  std::unique_ptr<TBitmap> picture_;
  std::unique_ptr<TCanvas> canvas_;
};
