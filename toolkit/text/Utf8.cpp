#include "toolkit/text/Utf8.h"

namespace {

struct SequenceStart {
  int Length = 0;         // bytes in the whole sequence; 0 when `lead` cannot start one
  char32_t Bits = 0;      // the value bits the lead byte carries
  char32_t Smallest = 0;  // values below this would be an overlong form
};

SequenceStart StartOf(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0)
    return {2, lead & 0x1Fu, 0x80};
  if ((lead & 0xF0) == 0xE0)
    return {3, lead & 0x0Fu, 0x800};
  if ((lead & 0xF8) == 0xF0)
    return {4, lead & 0x07u, 0x10000};
  return {};
}

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const unsigned char lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  const SequenceStart start = StartOf(lead);
  const std::size_t length = static_cast<std::size_t>(start.Length);
  char32_t value = start.Bits;
  bool wellFormed = length > 0 && text.size() - pos >= length;
  for (std::size_t i = 1; wellFormed && i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[pos + i]);
    wellFormed = (next & 0xC0) == 0x80;
    value = (value << 6) | (next & 0x3Fu);
  }
  wellFormed = wellFormed && value >= start.Smallest && value <= 0x10FFFF &&
               (value < 0xD800 || value > 0xDFFF);
  if (!wellFormed) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += length;
  return value;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    codePoint = kReplacementCharacter;
  const auto byte = [&text](char32_t bits) { text.push_back(static_cast<char>(bits)); };
  if (codePoint < 0x80) {
    byte(codePoint);
  } else if (codePoint < 0x800) {
    byte(0xC0 | (codePoint >> 6));
    byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    byte(0xE0 | (codePoint >> 12));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  } else {
    byte(0xF0 | (codePoint >> 18));
    byte(0x80 | ((codePoint >> 12) & 0x3F));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  }
}
