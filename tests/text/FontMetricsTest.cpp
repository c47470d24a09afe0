// Cell height, baseline and widths of the game's texts, checked against the font file's own
// tables: the cell comes from OS/2 usWinAscent and usWinDescent, widths from hmtx advances.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/text/FontFixture.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/text/GlyphCache.h"
#include "toolkit/text/TextFonts.h"
#include "toolkit/text/Utf8.h"

namespace {

struct MetricsCase {
  const char* Label;
  std::filesystem::path Font;
  int Size;  // points
  int PixelsPerInch;
};
void PrintTo(const MetricsCase& c, std::ostream* os) {
  *os << c.Label;
}

class FontMetrics : public ::testing::TestWithParam<MetricsCase> {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<FontFolder>(std::vector{GetParam().Font});
    TTextFonts::Shared().UseFinder(folder_->Finder());
    canvas_.Font.Name = "ＭＳ Ｐゴシック";
    canvas_.Font.Size = GetParam().Size;
    canvas_.Font.PixelsPerInch = GetParam().PixelsPerInch;
  }

  // Points to pixels as the Windows text engine rounds them: 26 points at 96 per inch is 35.
  int Em() const {
    return static_cast<int>(std::floor(GetParam().Size * GetParam().PixelsPerInch / 72.0 + 0.5));
  }

  TFaceLocation Face() const { return {folder_->FileOf(GetParam().Font), 0, ""}; }

  std::unique_ptr<FontFolder> folder_;
  TBitmap bitmap_{360, 396};
  TCanvas canvas_{bitmap_};
};

TEST_P(FontMetrics, CellIsWindowsAscentPlusDescent) {
  const FontTables tables = ReadFontTables(GetParam().Font, U"");
  const int ascent = ScaledPixels(tables.WinAscent, Em(), tables.UnitsPerEm);
  const int descent = ScaledPixels(tables.WinDescent, Em(), tables.UnitsPerEm);

  TGlyphCache glyphs(Face(), Em());
  EXPECT_EQ(glyphs.Ascent(), ascent);
  EXPECT_EQ(glyphs.Descent(), descent);
  EXPECT_EQ(canvas_.TextHeight("Quilvane"), ascent + descent);
  EXPECT_EQ(canvas_.TextHeight(""), ascent + descent);
}

// With FreeType's hinting for antialiased text, a hinted advance is the linear advance rounded
// to whole pixels, and these fonts carry no hdmx table to say otherwise.
TEST_P(FontMetrics, WidthIsSumOfWholePixelAdvances) {
  for (const std::string text :
       {"Quilvane", "for WIN", "STAGE", "1", "10", "CLEAR", "ﾘﾄﾗｲ", "ﾀｲﾄﾙ", "Wide MMM iii"}) {
    std::u32string characters;
    for (std::size_t pos = 0; pos < text.size();) characters += NextCodePoint(text, pos);
    const FontTables tables = ReadFontTables(GetParam().Font, characters);
    int expected = 0;
    for (char32_t c : characters)
      expected += ScaledPixels(tables.AdvanceUnits.at(c), Em(), tables.UnitsPerEm);
    EXPECT_EQ(canvas_.TextWidth(text), expected) << text;
  }
}

// "E" stands on the baseline, so its lowest row inked at least three quarters is the one just above
// y + ascent. (Monapo is not hinted, and its "E" dips 12 font units below the baseline: that row
// below gets an edge of at most half a pixel.)
TEST_P(FontMetrics, BaselineLiesAscentBelowTheTop) {
  const FontTables tables = ReadFontTables(GetParam().Font, U"");
  const int ascent = ScaledPixels(tables.WinAscent, Em(), tables.UnitsPerEm);
  const int top = 7;
  canvas_.Brush.Style = TBrushStyle::bsClear;
  canvas_.Font.Color = clWhite;
  canvas_.TextOut(20, top, "E");

  int lowestInk = -1;
  for (int y = 0; y < bitmap_.Height(); ++y)
    for (int x = 0; x < bitmap_.Width(); ++x)
      if (RedOf(bitmap_.Pixel(x, y)) >= 192)
        lowestInk = y;  // three quarters inked
  EXPECT_EQ(lowestInk, top + ascent - 1);
}

// IPAPGothic's Windows descent (401 units) is far from its typographic one (246), so a cell
// taken from the wrong table shows there.
INSTANTIATE_TEST_SUITE_P(Faces, FontMetrics,
                         ::testing::Values(MetricsCase{"Monapo26pt", kMonapo, 26, 96},
                                           MetricsCase{"Monapo9pt", kMonapo, 9, 96},
                                           MetricsCase{"Monapo26ptAt120PerInch", kMonapo, 26, 120},
                                           MetricsCase{"IpaPGothic26pt", kIpaPGothic, 26, 96},
                                           MetricsCase{"IpaPGothic13pt", kIpaPGothic, 13, 96}),
                         [](const ::testing::TestParamInfo<MetricsCase>& info) {
                           return std::string(info.param.Label);
                         });

// The reason Monapo stands in for the game's face: the same 35-pixel cell at 26 points, which
// the play screen's label strip at y 360 to 395 is laid out for.
TEST(MonapoCell, Is35PixelsAt26Points) {
  FontFolder folder({kMonapo});
  TTextFonts::Shared().UseFinder(folder.Finder());
  TBitmap bitmap(1, 1);
  TCanvas canvas(bitmap);
  canvas.Font.Name = "ＭＳ Ｐゴシック";
  canvas.Font.Size = 26;
  EXPECT_EQ(canvas.TextHeight("ﾘﾄﾗｲ"), 35);
}

}  // namespace
