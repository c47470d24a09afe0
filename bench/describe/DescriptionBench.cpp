// The extra time a key takes when the game also says what it changed, beside the time the frame
// that key brings takes to compose. Each case presses two keys in turn, over and over, so that
// the game stays where it is: the key alone, the key and its frame, the key and its words.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"
#include "describe/Description.h"
#include "flow/HandleKey.h"
#include "model/PuzzleState.h"
#include "view/HeadlessGame.h"
#include "view/Screen.h"

namespace {

struct KeyCase {
  const char* name;
  std::vector<std::uint16_t> setup;   // from the title at stage 1
  std::array<std::uint16_t, 2> keys;  // pressed in turn
};

const std::vector<std::uint16_t> kStage10 = {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT,
                                             KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER};

std::vector<std::uint16_t> Stage10Then(std::initializer_list<std::uint16_t> keys) {
  std::vector<std::uint16_t> all = kStage10;
  all.insert(all.end(), keys);
  return all;
}

// The kinds of key a player presses most, and Space, the longest words.
const KeyCase kCases[] = {
    {"title", {KEY_RIGHT}, {KEY_RIGHT, KEY_LEFT}},
    {"cursor", {KEY_ENTER}, {KEY_UP, KEY_DOWN}},
    {"grip", {KEY_ENTER}, {KEY_ENTER, KEY_ENTER}},
    {"slide", Stage10Then({KEY_ENTER}), {KEY_RIGHT, KEY_LEFT}},
    {"blocked", Stage10Then({KEY_ENTER}), {KEY_UP, KEY_UP}},
    {"space", kStage10, {KEY_SPACE, KEY_SPACE}},
};

enum class Work { kKey, kKeyAndFrame, kKeyAndWords };

void PressInTurn(benchmark::State& state, const KeyCase& keyCase, Work work) {
  HeadlessGame game;
  for (std::uint16_t key : keyCase.setup) game.Press(key);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::uint16_t key = keyCase.keys[i++ & 1];
    if (work == Work::kKeyAndWords) {
      // The window keeps the record from before the key to tell what changed.
      const PuzzleState before = Puzzle;
      HandleKey(key);
      const std::string said = KeyAnnouncement(before, Puzzle, key);
      benchmark::DoNotOptimize(said.data());
    } else {
      HandleKey(key);
      if (work == Work::kKeyAndFrame)
        RenderScreen();
      benchmark::DoNotOptimize(Puzzle.cursorRow);
    }
  }
}

const char* WorkName(Work work) {
  switch (work) {
    case Work::kKey:
      return "key";
    case Work::kKeyAndFrame:
      return "key+frame";
    default:
      return "key+words";
  }
}

std::string RunName(const KeyCase& keyCase, Work work) {
  return std::string(keyCase.name) + "/" + WorkName(work);
}

}  // namespace

int main(int argc, char** argv) {
  for (const KeyCase& keyCase : kCases)
    for (Work work : {Work::kKey, Work::kKeyAndFrame, Work::kKeyAndWords})
      benchmark::RegisterBenchmark(RunName(keyCase, work).c_str(), PressInTurn, keyCase, work);
  benchmark::Initialize(&argc, argv);
  CpuTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nextra processor time per key over the key alone:\n");
  std::printf("%-8s %10s %10s %8s\n", "key", "frame us", "words us", "words");
  for (const KeyCase& keyCase : kCases) {
    auto& ns = reporter.nanoseconds;
    const std::string keyName = RunName(keyCase, Work::kKey);
    if (!ns.count(keyName) || !ns.count(RunName(keyCase, Work::kKeyAndFrame)) ||
        !ns.count(RunName(keyCase, Work::kKeyAndWords)))
      continue;  // left out by --benchmark_filter
    const double frame = ns[RunName(keyCase, Work::kKeyAndFrame)] - ns[keyName];
    const double words = ns[RunName(keyCase, Work::kKeyAndWords)] - ns[keyName];
    std::printf("%-8s %10.2f %10.3f %7.1f%% of the frame\n", keyCase.name, frame / 1000,
                words / 1000, frame > 0 ? 100 * words / frame : 0.0);
  }
  return 0;
}
