// The cost of presenting one frame at scale k (enlarging it onto a window-sized surface), against
// the floor that no presentation can beat: a plain memcpy of the enlarged frame's bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"
#include "flow/HandleKey.h"
#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Enlarge.h"
#include "view/HeadlessGame.h"
#include "view/Screen.h"

namespace {

constexpr double kRatioGoal = 1.5;
constexpr int kScales[] = {2, 3, 4};

std::size_t EnlargedBytes(int k) {
  return static_cast<std::size_t>(FRAME_WIDTH) * k * FRAME_HEIGHT * k * sizeof(TColor);
}

void BM_Memcpy(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  std::vector<TColor> from(EnlargedBytes(k) / sizeof(TColor), 0x123456),
      to(EnlargedBytes(k) / sizeof(TColor));
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), EnlargedBytes(k));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

// The play frame of stage 1, as the window shows it, enlarged onto a surface of the window's size.
void BM_Present(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  HeadlessGame game;
  game.Press(KEY_ENTER);
  const TBitmap& frame = game.Frame();
  std::vector<TColor> surface(EnlargedBytes(k) / sizeof(TColor));
  const auto pitch = static_cast<std::ptrdiff_t>(FRAME_WIDTH) * k * sizeof(TColor);
  for (auto _ : state) {
    EnlargeInto(frame, Rect(0, 0, FRAME_WIDTH, FRAME_HEIGHT), k, surface.data(), pitch);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_Memcpy)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(BM_Present)->Arg(2)->Arg(3)->Arg(4);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CpuTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (int k : kScales) {
    std::string arg = "/";
    arg += std::to_string(k);
    const double floor = reporter.nanoseconds["BM_Memcpy" + arg];
    const double present = reporter.nanoseconds["BM_Present" + arg];
    if (floor <= 0 || present <= 0)
      continue;
    const double ratio = present / floor;
    std::printf(
        "k=%d (%d x %d, %.1f MiB): present %.1f us, memcpy %.1f us, %.2f x (goal <= %.1f): %s\n", k,
        FRAME_WIDTH * k, FRAME_HEIGHT * k, EnlargedBytes(k) / 1048576.0, present / 1000,
        floor / 1000, ratio, kRatioGoal, ratio <= kRatioGoal ? "met" : "NOT met");
  }
  return 0;
}
