// What the front surface must show after every frame, besides what must hold of the record after
// every key. Shared by the key-stream fuzzer and the event-flood test.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/flow/RecordChecks.h"
#include "toolkit/draw/Image.h"
#include "toolkit/draw/ImageList.h"
#include "view/Screen.h"

// Where two frames first differ, or success when they are equal.
inline ::testing::AssertionResult SameFrame(const TBitmap& actual, const TBitmap& expected) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
    return ::testing::AssertionFailure()
           << actual.Width() << "x" << actual.Height() << " frame, expected " << expected.Width()
           << "x" << expected.Height();
  if (actual.Pixels() == expected.Pixels())
    return ::testing::AssertionSuccess();
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x)
      if (actual.Pixel(x, y) != expected.Pixel(x, y)) {
        std::ostringstream out;
        out << std::hex << "pixel (" << std::dec << x << "," << y << ") is 0x" << std::hex
            << actual.Pixel(x, y) << ", composed afresh 0x" << expected.Pixel(x, y);
        return ::testing::AssertionFailure() << out.str();
      }
  return ::testing::AssertionSuccess();
}

// Surfaces of its own on which the frame of the current state is composed from nothing: a frame
// on the real front surface must not depend on what earlier frames left behind.
class FreshFrame {
 public:
  explicit FreshFrame(const TImageList& images) : images_(images) {}

  // Composes the current state's frame here, on surfaces first filled with a colour no frame
  // uses, then gives the screen `back` and `front` again.
  const TBitmap& Compose(TImage& back, TImage& front) {
    for (TImage* image : {&back_, &front_}) {
      image->Canvas().Brush.Color = kLeftover;
      image->Canvas().FillRect(Rect(0, 0, FRAME_WIDTH, FRAME_HEIGHT));
    }
    AttachScreen(back_, front_, images_);
    RenderScreen();
    AttachScreen(back, front, images_);
    return *front_.Picture();
  }

 private:
  static constexpr TColor kLeftover = 0x00FE01FD;
  const TImageList& images_;
  TImage back_{0, 0, FRAME_WIDTH, FRAME_HEIGHT};
  TImage front_{0, 0, FRAME_WIDTH, FRAME_HEIGHT};
};
