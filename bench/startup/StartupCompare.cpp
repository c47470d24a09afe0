// Start-up benchmark: launches programs one after another, alternating, and times each launch
// up to its first frame on screen (the first SDL window-surface update, caught by a preloaded
// probe that ends the process there), with the process's peak resident memory at that point.
// Prints the median times, their ratio and the peak memory, against the goals.
//
//   startup_compare [--runs N] PROGRAM [BASELINE]
//
// Needs an X display; run it under tools/xvfb-run-free. BASELINE defaults to the bare SDL2
// program built next to this one.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kRatioGoal = 1.1;
constexpr double kMemoryGoalMiB = 16.0;
constexpr int kTimeoutMs = 10'000;

struct Launch {
  double milliseconds;
  double peakMiB;
};

std::int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

Launch Measure(const std::string& program) {
  int channel[2];
  if (pipe(channel) != 0)
    throw std::runtime_error("pipe failed");

  std::vector<std::string> settings;
  for (char** variable = environ; *variable; ++variable)
    if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0)
      settings.emplace_back(*variable);
  settings.push_back(std::string("LD_PRELOAD=") + QV_FIRST_FRAME_PROBE);
  settings.push_back("QV_FIRST_FRAME_FD=" + std::to_string(channel[1]));
  std::vector<char*> environment;
  for (std::string& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);
  std::string path = program;
  char* arguments[] = {path.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  const std::int64_t started = Now();
  pid_t child = 0;
  const int failed =
      posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  if (failed != 0) {
    close(channel[0]);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));
  }

  std::int64_t shown = 0;
  pollfd waiting{channel[0], POLLIN, 0};
  const bool answered =
      poll(&waiting, 1, kTimeoutMs) == 1 && read(channel[0], &shown, sizeof shown) == sizeof shown;
  close(channel[0]);
  if (!answered)
    kill(child, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!answered)
    throw std::runtime_error(program + " showed no frame (exit status " +
                             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
  return Launch{(shown - started) / 1e6, usage.ru_maxrss / 1024.0};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
  std::string program;
  std::vector<double> milliseconds;
  double peakMiB = 0;

  void Add(const Launch& launch) {
    milliseconds.push_back(launch.milliseconds);
    peakMiB = std::max(peakMiB, launch.peakMiB);
  }
  void Print(const char* label) const {
    std::printf(
        "%-9s %s\n  first frame: median %.1f ms (min %.1f, max %.1f) over %zu runs\n"
        "  peak RSS:    %.1f MiB\n",
        label, program.c_str(), Median(milliseconds),
        *std::min_element(milliseconds.begin(), milliseconds.end()),
        *std::max_element(milliseconds.begin(), milliseconds.end()), milliseconds.size(), peakMiB);
  }
};

int Usage() {
  std::fprintf(stderr, "usage: startup_compare [--runs N] PROGRAM [BASELINE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      runs = std::atoi(argv[++i]);
    else if (argv[i][0] == '-')
      return Usage();
    else
      programs.emplace_back(argv[i]);
  }
  if (programs.empty() || programs.size() > 2 || runs < 1)
    return Usage();
  if (programs.size() == 1)
    programs.emplace_back(QV_BARE_PROGRAM);
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "startup_compare: no X display; run it under tools/xvfb-run-free\n");
    return 1;
  }

  try {
    Series measured{programs[0], {}, 0};
    Series baseline{programs[1], {}, 0};
    // One launch each to fill the file cache, not counted.
    Measure(measured.program);
    Measure(baseline.program);
    // Alternate which goes first, so that neither always follows the other.
    for (int run = 0; run < runs; ++run) {
      if (run % 2 == 0) {
        measured.Add(Measure(measured.program));
        baseline.Add(Measure(baseline.program));
      } else {
        baseline.Add(Measure(baseline.program));
        measured.Add(Measure(measured.program));
      }
    }
    measured.Print("program");
    baseline.Print("baseline");
    const double ratio = Median(measured.milliseconds) / Median(baseline.milliseconds);
    std::printf("ratio of medians: %.2f (goal <= %.1f: %s)\n", ratio, kRatioGoal,
                ratio <= kRatioGoal ? "met" : "MISSED");
    std::printf("program peak RSS: %.1f MiB (goal <= %.0f MiB: %s)\n", measured.peakMiB,
                kMemoryGoalMiB, measured.peakMiB <= kMemoryGoalMiB ? "met" : "MISSED");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_compare: %s\n", error.what());
    return 1;
  }
  return 0;
}
