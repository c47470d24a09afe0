// How fast the solver clears the stages: all ten in one go (the figure to watch: the goal is
// under 15 ms for the ten together), each stage alone, and the whole classic layout explored.
// "states" is the number of positions the searches reached; states/s is the rate.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "solver/Search.h"

namespace {

std::array<solver::Key, STAGE_COUNT> StageStarts() {
  std::array<solver::Key, STAGE_COUNT> starts{};
  for (int stage = 1; stage <= STAGE_COUNT; ++stage)
    starts[stage - 1] = solver::Pack(solver::StagePosition(stage));
  return starts;
}

// One solver for all ten, as quilvane-solve uses it: its tables are allocated once.
void BM_SolveAllStages(benchmark::State& state) {
  const auto starts = StageStarts();
  solver::Solver solver;
  std::size_t states = 0;
  for (auto _ : state) {
    states = 0;
    for (const solver::Key start : starts) {
      const solver::Solution solution = solver.Solve(start);
      states += solution.statesExplored;
      benchmark::DoNotOptimize(solution.fewestMoves);
    }
  }
  state.counters["states"] = static_cast<double>(states);
  state.counters["states/s"] =
      benchmark::Counter(static_cast<double>(states) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveAllStages)->Unit(benchmark::kMillisecond);

// The same with a new solver for every stage, allocation included.
void BM_SolveAllStagesFreshSolver(benchmark::State& state) {
  const auto starts = StageStarts();
  for (auto _ : state)
    for (const solver::Key start : starts) benchmark::DoNotOptimize(solver::Solve(start));
}
BENCHMARK(BM_SolveAllStagesFreshSolver)->Unit(benchmark::kMillisecond);

void BM_SolveStage(benchmark::State& state) {
  const solver::Key start = solver::Pack(solver::StagePosition(static_cast<int>(state.range(0))));
  solver::Solver solver;
  solver::Solution solution;
  for (auto _ : state) {
    solution = solver.Solve(start);
    benchmark::DoNotOptimize(solution.fewestMoves);
  }
  state.counters["moves"] = solution.fewestMoves;
  state.counters["states"] = static_cast<double>(solution.statesExplored);
  state.counters["states/s"] = benchmark::Counter(
      static_cast<double>(solution.statesExplored) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveStage)
    ->DenseRange(1, STAGE_COUNT)
    ->ArgName("stage")
    ->Unit(benchmark::kMillisecond);

// Every position of the classic layout (stage 10), not stopping at the first clear.
void BM_ExploreClassicLayout(benchmark::State& state) {
  const solver::Key start = solver::Pack(solver::StagePosition(10));
  solver::Solver solver;
  std::size_t states = 0;
  for (auto _ : state) {
    const solver::Exploration all = solver.ExploreAll(start);
    states = all.positions.size();
    benchmark::DoNotOptimize(all.positions.data());
  }
  state.counters["states"] = static_cast<double>(states);
  state.counters["states/s"] =
      benchmark::Counter(static_cast<double>(states) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExploreClassicLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
