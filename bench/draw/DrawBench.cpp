// How long the drawing calls of one frame take on a frame-sized surface (360 x 396): each of the
// six pictures, the full fill that starts every frame and the full copy that ends it. A drawing
// that tests the mask pixel by pixel is measured beside the image list, for comparison.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "assets/GameImages.h"
#include "model/ImageIndex.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/ImageList.h"

namespace {

constexpr int kFrameWidth = 360;
constexpr int kFrameHeight = 396;

void BM_DrawImage(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  TImageList list;
  AddGameImages(list);
  TBitmap frame(kFrameWidth, kFrameHeight);
  TCanvas canvas(frame);
  for (auto _ : state) {
    list.Draw(canvas, 60, 30, index);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawImage)->DenseRange(IMG_BLOCK_2X2, IMG_CURSOR_MOVE)->ArgName("image");

// The same picture drawn by testing every pixel of the 120 x 120 cell against its mask.
void BM_DrawImagePixelByPixel(benchmark::State& state) {
  const TMaskedImage image = GameImage(static_cast<int>(state.range(0)));
  TBitmap frame(kFrameWidth, kFrameHeight);
  for (auto _ : state) {
    for (int y = 0; y < image.Height; ++y)
      for (int x = 0; x < image.Width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * image.Width + x;
        if (image.Opaque[i])
          frame.SetPixel(60 + x, 30 + y, image.Colors[i]);
      }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawImagePixelByPixel)->DenseRange(IMG_BLOCK_2X2, IMG_CURSOR_MOVE)->ArgName("image");

void BM_FillWholeFrame(benchmark::State& state) {
  TBitmap frame(kFrameWidth, kFrameHeight);
  TCanvas canvas(frame);
  canvas.Brush.Color = clBlack;
  for (auto _ : state) {
    canvas.FillRect(Rect(0, 0, kFrameWidth, kFrameHeight));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameWidth * kFrameHeight * sizeof(TColor));
}
BENCHMARK(BM_FillWholeFrame);

void BM_CopyWholeFrame(benchmark::State& state) {
  TBitmap back(kFrameWidth, kFrameHeight);
  TBitmap front(kFrameWidth, kFrameHeight);
  TCanvas backCanvas(back);
  TCanvas frontCanvas(front);
  const TRect whole = Rect(0, 0, kFrameWidth, kFrameHeight);
  for (auto _ : state) {
    frontCanvas.CopyRect(whole, backCanvas, whole);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameWidth * kFrameHeight * sizeof(TColor));
}
BENCHMARK(BM_CopyWholeFrame);

}  // namespace
