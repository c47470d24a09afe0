// The cost of composing each frame (including the copy to the front surface), against the floor
// that no frame can beat: filling one whole surface and copying it to another.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/CpuTimeReporter.h"
#include "flow/HandleKey.h"
#include "model/PuzzleState.h"
#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Canvas.h"
#include "view/HeadlessGame.h"
#include "view/Screen.h"

namespace {

void BM_Floor(benchmark::State& state) {
  TBitmap back(FRAME_WIDTH, FRAME_HEIGHT), front(FRAME_WIDTH, FRAME_HEIGHT);
  TCanvas backCanvas(back), frontCanvas(front);
  backCanvas.Brush.Color = clBlack;
  const TRect all = Rect(0, 0, FRAME_WIDTH, FRAME_HEIGHT);
  for (auto _ : state) {
    backCanvas.FillRect(all);
    frontCanvas.CopyRect(all, backCanvas, all);
    benchmark::DoNotOptimize(front.Row(0));
  }
}

void RenderFrame(benchmark::State& state, std::initializer_list<std::uint16_t> keys,
                 std::int32_t gameState) {
  HeadlessGame game;
  for (std::uint16_t key : keys) game.Press(key);
  Puzzle.gameState = gameState;
  for (auto _ : state) {
    RenderScreen();
    benchmark::DoNotOptimize(game.Frame().Row(0));
  }
}

void BM_TitleFrame(benchmark::State& state) {
  RenderFrame(state, {}, STATE_TITLE);
}
// Stage 1 has the most pieces to draw; the gripped piece's cursor is drawn too.
void BM_PlayFrame(benchmark::State& state) {
  RenderFrame(state, {KEY_ENTER, KEY_ENTER}, STATE_PLAYING);
}
void BM_ClearedFrame(benchmark::State& state) {
  RenderFrame(state, {KEY_ENTER}, STATE_CLEARED);
}

BENCHMARK(BM_Floor);
BENCHMARK(BM_TitleFrame);
BENCHMARK(BM_PlayFrame);
BENCHMARK(BM_ClearedFrame);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CpuTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.nanoseconds["BM_Floor"];
  if (floor <= 0)
    return 0;
  std::printf("\nfloor (fill + copy of one %d x %d frame): %.1f us\n", FRAME_WIDTH, FRAME_HEIGHT,
              floor / 1000);
  const std::pair<const char*, double> goals[] = {
      {"BM_TitleFrame", 2.5}, {"BM_PlayFrame", 2.0}, {"BM_ClearedFrame", 2.0}};
  for (const auto& [name, goal] : goals) {
    const double ratio = reporter.nanoseconds[name] / floor;
    std::printf("%-16s %.2f x floor (goal <= %.1f): %s\n", name, ratio, goal,
                ratio <= goal ? "met" : "NOT met");
  }
  return 0;
}
