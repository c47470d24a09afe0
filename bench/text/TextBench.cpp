// What text costs the game: drawing a title text once its glyphs are cached (every frame), and
// finding the face when the game starts (once).
#include <benchmark/benchmark.h>

#include "toolkit/draw/Canvas.h"
#include "toolkit/text/FaceFinder.h"
#include "toolkit/text/TextFonts.h"

namespace {

const std::string kGameFace = "ＭＳ Ｐゴシック";

void UseGameFont(TCanvas& canvas, TColor brush, TColor font) {
  canvas.Brush.Color = brush;
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Font.Name = kGameFace;
  canvas.Font.Size = 26;
  canvas.Font.Color = font;
}

// One title text as every title frame draws it: black box, white glyphs.
void BM_TextOutWarm(benchmark::State& state, const char* text, int x, int y, TColor brush,
                    TColor font) {
  TBitmap bitmap(360, 396);
  TCanvas canvas(bitmap);
  UseGameFont(canvas, brush, font);
  canvas.TextOut(x, y, text);  // rasterises the glyphs
  const long rasterisedBefore = TTextFonts::Shared().Rasterised();
  for (auto _ : state) {
    canvas.TextOut(x, y, text);
    benchmark::DoNotOptimize(bitmap.Row(y));
    benchmark::ClobberMemory();
  }
  state.counters["rasterised"] =
      static_cast<double>(TTextFonts::Shared().Rasterised() - rasterisedBefore);
}
BENCHMARK_CAPTURE(BM_TextOutWarm, Quilvane, "Quilvane", 114, 36, clBlack, clWhite);
BENCHMARK_CAPTURE(BM_TextOutWarm, RetryLabel, "ﾘﾄﾗｲ", 0, 360, clWhite, clBlack);

void BM_TextWidthWarm(benchmark::State& state) {
  TBitmap bitmap(1, 1);
  TCanvas canvas(bitmap);
  UseGameFont(canvas, clBlack, clWhite);
  canvas.TextWidth("Quilvane");
  for (auto _ : state) benchmark::DoNotOptimize(canvas.TextWidth("Quilvane"));
}
BENCHMARK(BM_TextWidthWarm);

// The first look-up at start: fontconfig reads its set-up and caches, then the game's face is
// searched for (absent on free machines, so the stand-ins are tried in turn).
void BM_FirstFaceLookup(benchmark::State& state) {
  for (auto _ : state) {
    TFaceFinder finder;
    benchmark::DoNotOptimize(finder.Find(kGameFace));
  }
}
BENCHMARK(BM_FirstFaceLookup)->Unit(benchmark::kMillisecond);

// The search alone, with fontconfig already set up.
void BM_FaceSearch(benchmark::State& state) {
  TFaceFinder finder;
  for (auto _ : state) benchmark::DoNotOptimize(finder.Find(kGameFace));
}
BENCHMARK(BM_FaceSearch)->Unit(benchmark::kMicrosecond);

// The first text of the first frame: face search, opening the face, rasterising its glyphs.
void BM_FirstTextOut(benchmark::State& state) {
  TBitmap bitmap(360, 396);
  TCanvas canvas(bitmap);
  UseGameFont(canvas, clBlack, clWhite);
  for (auto _ : state) {
    state.PauseTiming();
    TTextFonts::Shared().UseFinder(TFaceFinder());
    state.ResumeTiming();
    canvas.TextOut(114, 36, "Quilvane");
  }
}
BENCHMARK(BM_FirstTextOut)->Unit(benchmark::kMicrosecond);

// A first text of three characters the game's face lacks: each one's face is looked up among
// the machine's fonts, opened and its glyph rasterised. The game's own texts never pay this.
void BM_FirstTextOutFromOtherFaces(benchmark::State& state) {
  TBitmap bitmap(360, 396);
  TCanvas canvas(bitmap);
  UseGameFont(canvas, clBlack, clWhite);
  for (auto _ : state) {
    state.PauseTiming();
    TTextFonts::Shared().UseFinder(TFaceFinder());
    canvas.TextOut(114, 36, "Quilvane");  // the game's face, found and opened
    state.ResumeTiming();
    canvas.TextOut(114, 72, "\u0141\u20AC\u00E9");
  }
}
BENCHMARK(BM_FirstTextOutFromOtherFaces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
