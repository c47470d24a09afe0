// libFuzzer target over the text files the game reads: the settings file (settings.ini) and the
// X resource text the desktop's scale may come from. Whatever the bytes, reading must not fail,
// a scale read must be one the window can take, a text with a problem other than a line that is
// not name=value must give no scale, and what the game writes must read back as written. Any
// failure aborts, which libFuzzer reports as a finding with the input that caused it.
//
// `tools/setup test` builds it with clang in build/fuzz and runs it beside the key-stream fuzzer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/Settings.h"
#include "toolkit/window/DesktopScale.h"

namespace {

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const SavedSettings read = ParseSettings(text);
  if (read.scale && (*read.scale < kSmallestScale || *read.scale > kLargestScale))
    Finding("a scale out of range was read: " + std::to_string(*read.scale));
  // A line that is not name=value beside a good scale line is named, and the scale counts; any
  // other problem leaves no scale.
  if (read.scale && !read.problem.empty() && !read.problem.starts_with("is garbled: line "))
    Finding("a text with a problem gave a scale; problem: " + read.problem);
  if (!read.problem.empty() && read.problem.find('\n') != std::string::npos)
    Finding("the problem must fit on its one line of standard error: " + read.problem);
  if (read.scale) {
    const SavedSettings again = ParseSettings(SettingsText(*read.scale));
    if (again.scale != read.scale || !again.problem.empty())
      Finding("the written scale does not read back");
  }

  // The text written back over this one, with a scale or with it forgotten (Ctrl+0), reads back
  // as that scale, with no problem.
  for (const std::optional<int> scale : {std::optional<int>(), std::optional<int>(3)}) {
    const SavedSettings back = ParseSettings(SettingsTextWithScale(text, scale));
    if (back.scale != scale || (!back.problem.empty() && back.problem != "is empty"))
      Finding("the text written back does not read as its scale; problem: " + back.problem);
  }

  const std::optional<double> dpi = XftDpiFromResources(text);
  const std::string gdk(text.substr(0, 16));
  const int desktop = DesktopScaleFrom(gdk.c_str(), dpi);
  if (desktop < kSmallestScale || desktop > kLargestScale)
    Finding("a desktop scale out of range: " + std::to_string(desktop));
  return 0;
}
