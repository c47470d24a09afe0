// Reading UTF-8 text one Unicode code point at a time, as the text drawing calls need it, and
// writing code points back as UTF-8 for messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at text[pos] and moves pos past it. A byte that does not
// begin a well-formed sequence (stray continuation byte, overlong form, surrogate, value past
// U+10FFFF, or a sequence cut short) yields U+FFFD and moves pos one byte on.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a Unicode scalar value (U+FFFD for a surrogate or a value past
// U+10FFFF).
void AppendUtf8(std::string& text, char32_t codePoint);
