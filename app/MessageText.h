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
// On Windows, where the program's text is UTF-8 made from the system's own UTF-16 (its
// arguments, its file names), the letters of other scripts are shown as they are; controls and
// the marks that reorder or break lines still are not.
inline std::string Quoted(std::string_view value, char mark = '"') {
  std::string shown(1, mark);
  std::size_t i = 0;
  while (i < value.size() && i < kLongestShownValue) {
    const auto byte = static_cast<unsigned char>(value[i]);
#ifdef _WIN32
    // One whole UTF-8 sequence of a printable character beyond ASCII, within the length shown.
    const std::size_t length = byte >= 0xF0 && byte < 0xF5 ? 4
                               : byte >= 0xE0              ? 3
                               : byte >= 0xC2              ? 2
                                                           : 0;
    if (length > 0 && byte < 0xF5 && i + length <= value.size() &&
        i + length <= kLongestShownValue) {
      char32_t code = byte & (0x7F >> length);
      bool whole = true;
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(value[i + k]);
        whole = whole && (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3F);
      }
      const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
      const bool printable = code >= 0xA0 && !(code >= 0x2028 && code <= 0x202E) &&
                             !(code >= 0x2066 && code <= 0x2069) && code != 0x200E &&
                             code != 0x200F && code != 0x061C &&
                             !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF;
      if (whole && code >= smallest && printable) {
        shown.append(value.substr(i, length));
        i += length;
        continue;
      }
    }
#endif
    shown += byte < 0x20 || byte >= 0x7F ? '?' : static_cast<char>(byte);
    ++i;
  }
  if (value.size() > kLongestShownValue)
    shown += "...";
  shown += mark;
  return shown;
}
