// Reading the UTF-8 texts the game draws, and not being thrown by broken ones.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/text/Utf8.h"

namespace {

// Checks UTF-8 decoding and encoding against each other and against fixed values. Decode turns a
// whole text into code points by calling NextCodePoint, which moves pos forward itself, so the
// loop ends only if every call consumes at least one byte. The decoding table compares its result
// directly, and the encoding test feeds it to AppendUtf8 and expects the original bytes back.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) out += NextCodePoint(text, pos);
  return out;
}

struct DecodeCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* Label;
  std::string Bytes;
  std::u32string Expected;
};
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.Label;
}

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, GivesCodePoints) {
  EXPECT_EQ(Decode(GetParam().Bytes), GetParam().Expected);
}

constexpr char32_t R = kReplacementCharacter;

// In the malformed cases each rejected byte gives its own R: E0 80 AF yields three, not one for
// the sequence. InterruptedByAscii splits its literal because \x81A would read as a single hex
// escape.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Decoding,
    ::testing::Values(DecodeCase{"Ascii", "for WIN", U"for WIN"},
                      DecodeCase{"TwoBytes", "\xC3\xA9", U"\u00E9"},
                      DecodeCase{"HalfWidthKatakana", "ﾘﾄﾗｲ", U"\uFF98\uFF84\uFF97\uFF72"},
                      DecodeCase{"FullWidthFaceName", "ＭＳ Ｐゴシック", U"ＭＳ Ｐゴシック"},
                      DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      DecodeCase{"LargestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                      DecodeCase{"StrayContinuation", "a\x80z", {U'a', R, U'z'}},
                      DecodeCase{"Overlong", "\xC0\xAF", {R, R}},
                      DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", {R, R, R}},
                      DecodeCase{"Surrogate", "\xED\xA0\x80", {R, R, R}},
                      DecodeCase{"PastLargest", "\xF4\x90\x80\x80", {R, R, R, R}},
                      DecodeCase{"CutShortAtEnd", "A\xE3\x81", {U'A', R, R}},
                      DecodeCase{"InterruptedByAscii",
                                 "\xE3\x81"
                                 "A",
                                 {R, R, U'A'}},
                      DecodeCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
                      DecodeCase{"Empty", "", U""}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.Label); });

}  // namespace

namespace {

// Writing code points back, as the notice about characters without a face does.
TEST(Utf8Encoding, GivesTheBytesDecodingReads) {
  // Only well-formed texts can stand here, since a broken byte would come back as EF BF BD. The
  // pair DF BF, E0 A0 80 is U+07FF and U+0800.
  for (const std::string text :
       {"for WIN", "\xC3\xA9", "ﾘﾄﾗｲ", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF",
        // each side of the boundaries between one, two, three and four bytes
        "\x7F\xC2\x80", "\xDF\xBF\xE0\xA0\x80", "\xEF\xBF\xBF\xF0\x90\x80\x80"}) {
    std::string written;
    for (char32_t c : Decode(text)) AppendUtf8(written, c);
    EXPECT_EQ(written, text);
  }
}

TEST(Utf8Encoding, NonCharactersBecomeTheReplacementCharacter) {
  // Both ends of the surrogate range, and the first value past U+10FFFF.
  for (char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
    std::string written;
    AppendUtf8(written, c);
    EXPECT_EQ(written, "\xEF\xBF\xBD") << std::hex << static_cast<unsigned long>(c);
  }
}

}  // namespace
