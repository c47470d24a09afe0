// Reading the small line-by-line texts the game takes its settings from: the settings file and
// the X resource database (both "name<separator>value" a line). Plain text arithmetic, the same
// on every platform.
#pragma once

#include <algorithm>
#include <string_view>

// `text` without the spaces, tabs and carriage returns around it.
constexpr std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == text.npos)
    return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The first line of `text` (without its newline), which is taken off `text`.
constexpr std::string_view NextLine(std::string_view& text) {
  const std::size_t end = std::min(text.find('\n'), text.size());
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(std::min(end + 1, text.size()));
  return line;
}
