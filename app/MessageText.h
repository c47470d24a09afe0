// Text the player typed or a file held, made fit to show in a one-line message on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest part of such a value a message shows; the rest is cut off.
inline constexpr std::size_t kLongestShownValue = 40;

// `value` between two `mark`s, cut short after kLongestShownValue bytes (marked "..."), with
// every byte that is not printable ASCII (escape codes, newlines, the bytes of other scripts)
// shown as '?', so nothing a value holds can garble the terminal or run onto another line.
inline std::string Quoted(std::string_view value, char mark = '"') {
  std::string shown(1, mark);
  for (char c : value.substr(0, kLongestShownValue)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte >= 0x7F ? '?' : c;
  }
  if (value.size() > kLongestShownValue)
    shown += "...";
  shown += mark;
  return shown;
}
