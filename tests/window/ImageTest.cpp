/*
 * Checks how a TImage treats its own picture and the window it belongs to. RecordingHost plays
 * that window and only notes the calls it gets, so a test attaches it with SetParent, draws or
 * repaints, and then compares the lists. The picture comes into being when the canvas is first
 * asked for, and drawing on that canvas reaches the host as an invalidated area unless the image
 * is hidden.
 */
#include "toolkit/draw/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Records what an image asks of its window.
struct RecordingHost : TImageHost {
  std::vector<TRect> invalidated;
  std::vector<const TImage*> paintedNow;
  std::vector<std::uintptr_t> removed;  // addresses: the images are gone

  void InvalidateRect(const TRect& area) override { invalidated.push_back(area); }
  void PaintImageNow(const TImage& image) override { paintedNow.push_back(&image); }
  void RemoveImage(const TImage& image) override {
    removed.push_back(reinterpret_cast<std::uintptr_t>(&image));
  }
};

TEST(Image, MakesItsPictureOnTheFirstAskForItsCanvas) {
  TImage image(5, 7, 30, 20);
  EXPECT_EQ(image.Picture(), nullptr);

  TCanvas& canvas = image.Canvas();
  ASSERT_NE(image.Picture(), nullptr);
  EXPECT_EQ(image.Picture()->Width(), 30);
  EXPECT_EQ(image.Picture()->Height(), 20);
  EXPECT_EQ(&canvas.Bitmap(), image.Picture());
  // Asking again gives the same surface and keeps what was drawn on it.
  canvas.Brush.Color = RGBColor(1, 2, 3);
  canvas.FillRect(Rect(0, 0, 30, 20));
  EXPECT_EQ(&image.Canvas(), &canvas);
  // Pixels count from zero, so (29, 19) is the far corner of the 30 by 20 picture.
  EXPECT_EQ(image.Picture()->Pixel(29, 19), RGBColor(1, 2, 3));
}

TEST(Image, EveryChangeOfAVisiblePictureMarksItsAreaOnTheWindow) {
  RecordingHost host;
  TImage image(5, 7, 30, 20);
  image.SetParent(&host);

  image.Canvas().FillRect(Rect(0, 0, 1, 1));
  TImage source(0, 0, 30, 20);
  image.Canvas().CopyRect(Rect(0, 0, 30, 20), source.Canvas(), Rect(0, 0, 30, 20));

  // Both draws report the image's whole area in window coordinates, 5 + 30 = 35 and 7 + 20 = 27,
  // even though the fill covered a single pixel.
  EXPECT_EQ(host.invalidated, (std::vector<TRect>{Rect(5, 7, 35, 27), Rect(5, 7, 35, 27)}));
  image.SetParent(nullptr);
}

TEST(Image, AHiddenPictureIsADrawingSurfaceOnly) {
  RecordingHost host;
  TImage image(0, 0, 10, 10);
  image.SetParent(&host);
  image.Visible = false;

  image.Canvas().FillRect(Rect(0, 0, 10, 10));
  image.Repaint();

  EXPECT_TRUE(host.invalidated.empty());
  EXPECT_TRUE(host.paintedNow.empty());
  image.SetParent(nullptr);
}

TEST(Image, RepaintAsksTheWindowToDrawItNow) {
  RecordingHost host;
  TImage image(0, 0, 10, 10);
  image.SetParent(&host);

  image.Repaint();

  EXPECT_EQ(host.paintedNow, std::vector<const TImage*>{&image});
  image.SetParent(nullptr);
}

TEST(Image, TellsItsWindowWhenItGoesAway) {
  RecordingHost host;
  auto image = std::make_unique<TImage>(0, 0, 10, 10);
  image->SetParent(&host);
  // Taken before the reset, which leaves the pointer null.
  const auto address = reinterpret_cast<std::uintptr_t>(image.get());

  image.reset();

  EXPECT_EQ(host.removed, std::vector<std::uintptr_t>{address});
}

}  // namespace
