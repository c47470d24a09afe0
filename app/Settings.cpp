// The settings text and where the file lives: the same on every platform. Reading and writing
// the file itself is the platform's (SettingsFile.cpp on POSIX systems).
#include "app/Settings.h"

#include <algorithm>
#include <charconv>

#include "app/MessageText.h"
#include "toolkit/window/DesktopScale.h"
#include "toolkit/window/TextLines.h"

namespace {

// The byte-order mark some Windows editors put before UTF-8 text.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A "[section]" line of an .ini file. The game's own file has none; those in a file written by
// hand or by another tool are passed over, and the names under them are read as any other.
bool IsSectionLine(std::string_view line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

}  // namespace

SavedSettings ParseSettings(std::string_view text) {
  SavedSettings settings;
  if (text.starts_with(kUtf8ByteOrderMark))
    text.remove_prefix(kUtf8ByteOrderMark.size());
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    settings.problem = "is empty";
    return settings;
  }
  int lineNumber = 0;
  while (!text.empty()) {
    const std::string_view line = Trimmed(NextLine(text));
    ++lineNumber;
    if (line.empty() || line.front() == '#' || line.front() == ';' || IsSectionLine(line))
      continue;
    const std::size_t equals = line.find('=');
    if (equals == line.npos) {
      settings.scale.reset();
      settings.problem = "is garbled: line " + std::to_string(lineNumber) + " is not name=value";
      return settings;
    }
    if (Trimmed(line.substr(0, equals)) != "scale")
      continue;
    const std::string_view value = Trimmed(line.substr(equals + 1));
    int scale = 0;
    const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
    if (value.empty() || stop != value.data() + value.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
      settings.scale.reset();
      settings.problem = "has scale " + Quoted(value) + ", not a whole number";
      return settings;
    }
    if (error == std::errc::result_out_of_range || scale < kSmallestScale ||
        scale > kLargestScale) {
      settings.scale.reset();
      settings.problem = "has scale " + Quoted(value) + ", not within " +
                         std::to_string(kSmallestScale) + " to " + std::to_string(kLargestScale);
      return settings;
    }
    settings.scale = scale;  // the last line wins
  }
  return settings;
}

std::string SettingsText(int scale) {
  return "scale=" + std::to_string(scale) + "\n";
}

int ChooseScale(std::optional<int> option, std::optional<int> saved, int desktop,
                int largestFitting) {
  const int wanted = option ? *option : saved ? *saved : desktop;
  return std::max(kSmallestScale, std::min(wanted, largestFitting));
}
