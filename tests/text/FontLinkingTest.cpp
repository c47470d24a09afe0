// Characters the chosen face lacks: each is drawn in the face fontconfig ranks best for it,
// boxes are left only where no installed face has the character, and one line on standard
// error names those. A machine with no face for the game at all still shows its letters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/BitmapCompare.h"
#include "tests/text/FontFixture.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/text/TextFonts.h"
#include "toolkit/text/Utf8.h"

namespace {

namespace fs = std::filesystem;

// Not a colour text drawing produces, so any pixel the text touches shows.
constexpr TColor kBackground = RGBColor(0x12, 0x34, 0x56);
// 26 points at 96 pixels per inch, the game's em.
constexpr int kEm = 35;
// What a character no face has advances by, with no face for the text: half an em, rounded up.
constexpr int kHalfEm = 18;

void UseGameFont(TCanvas& canvas) {
  canvas.Brush.Color = clBlack;
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Font.Name = "ＭＳ Ｐゴシック";
  canvas.Font.Size = 26;
  canvas.Font.Color = clWhite;
}

std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) out += NextCodePoint(text, pos);
  return out;
}

// Makes the text code look faces up among `fonts` only, from a fresh start.
class FontSetUp {
 public:
  explicit FontSetUp(std::vector<fs::path> fonts) : folder_(std::move(fonts)) {
    TTextFonts::Shared().UseFinder(folder_.Finder());
  }

 private:
  FontFolder folder_;
};

// `text` drawn white at (10, y) in the font named `face` at 26 points, on black boxes as the
// title frame draws its texts or with a clear brush, with whatever it says on standard error.
struct Drawn {
  TBitmap Bitmap{480, 64};
  int Width = 0;
  int Height = 0;
  std::string Said;
};
Drawn Draw(std::string_view text, TBrushStyle brush = TBrushStyle::bsSolid, int y = 10,
           const char* face = "ＭＳ Ｐゴシック") {
  Drawn drawn;
  drawn.Bitmap = FilledBitmap(480, 64, kBackground);
  TCanvas canvas(drawn.Bitmap);
  UseGameFont(canvas);
  canvas.Brush.Style = brush;
  canvas.Font.Name = face;
  ::testing::internal::CaptureStderr();
  canvas.TextOut(10, y, text);
  drawn.Said = ::testing::internal::GetCapturedStderr();
  drawn.Width = canvas.TextWidth(text);
  drawn.Height = canvas.TextHeight(text);
  return drawn;
}

// DejaVu Sans's baseline at the game's em, from its Windows ascent.
int DejaVuAscent() {
  const FontTables tables = ReadFontTables(kDejaVuSans, U"");
  return ScaledPixels(tables.WinAscent, kEm, tables.UnitsPerEm);
}

enum class Expected { Letters, Boxes };

struct TitleCase {
  const char* Label;
  std::vector<fs::path> Fonts;
  const char* Text;
  Expected Shows;
};
void PrintTo(const TitleCase& c, std::ostream* os) {
  *os << c.Label;
}

class WithoutTheGamesFace : public ::testing::TestWithParam<TitleCase> {};

// With no face for the game, the cell stays one em high and a character no face has stays a
// blank half an em wide; a character some face has is that face's glyph, with its own advance,
// on a baseline seven eighths of the em down.
TEST_P(WithoutTheGamesFace, TextsShowTheLettersSomeFaceHas) {
  const TitleCase& c = GetParam();
  FontSetUp fonts(c.Fonts);
  const Drawn drawn = Draw(c.Text);
  EXPECT_EQ(drawn.Height, kEm);

  if (c.Shows == Expected::Letters) {
    // The same glyphs as DejaVu Sans asked for by name draws, moved to the other baseline.
    const Drawn clear = Draw(c.Text, TBrushStyle::bsClear);
    const int facelessAscent = (7 * kEm + 4) / 8;
    const Drawn byName =
        Draw(c.Text, TBrushStyle::bsClear, 10 + facelessAscent - DejaVuAscent(), "DejaVu Sans");
    EXPECT_EQ(drawn.Width, byName.Width);
    EXPECT_TRUE(BitmapsEqual(clear.Bitmap, byName.Bitmap, std::string("letters-") + c.Label));
    int lit = 0;
    for (int y = 10; y < 10 + drawn.Height; ++y)
      for (int x = 10; x < 10 + drawn.Width; ++x) lit += drawn.Bitmap.Pixel(x, y) == clWhite;
    EXPECT_GT(lit, 10);
  } else {
    // A bare black box, half an em wide per character.
    const int width = kHalfEm * static_cast<int>(CodePoints(c.Text).size());
    EXPECT_EQ(drawn.Width, width);
    TBitmap expected = FilledBitmap(480, 64, kBackground);
    for (int y = 10; y < 10 + kEm; ++y)
      for (int x = 10; x < 10 + width; ++x) expected.SetPixel(x, y, clBlack);
    EXPECT_TRUE(BitmapsEqual(drawn.Bitmap, expected, std::string("boxes-") + c.Label));
  }
}

// The title's texts and the play screen's labels, on a machine with only DejaVu Sans (which has
// no half-width katakana) and on one with no font at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, WithoutTheGamesFace,
    ::testing::Values(
        TitleCase{"DejaVuQuilvane", {kDejaVuSans}, "Quilvane", Expected::Letters},
        TitleCase{"DejaVuForWin", {kDejaVuSans}, "for WIN", Expected::Letters},
        TitleCase{"DejaVuStage", {kDejaVuSans}, "STAGE", Expected::Letters},
        TitleCase{"DejaVuStageNumber", {kDejaVuSans}, "10", Expected::Letters},
        TitleCase{"DejaVuCreditLine", {kDejaVuSans}, "(C) 2026 Quilvane", Expected::Letters},
        TitleCase{"DejaVuClear", {kDejaVuSans}, "CLEAR", Expected::Letters},
        TitleCase{"DejaVuRetryLabel", {kDejaVuSans}, "ﾘﾄﾗｲ", Expected::Boxes},
        TitleCase{"DejaVuTitleLabel", {kDejaVuSans}, "ﾀｲﾄﾙ", Expected::Boxes},
        TitleCase{"NoFontQuilvane", {}, "Quilvane", Expected::Boxes},
        TitleCase{"NoFontStageNumber", {}, "10", Expected::Boxes},
        TitleCase{"NoFontRetryLabel", {}, "ﾘﾄﾗｲ", Expected::Boxes}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.Label); });

// Monapo, the game's stand-in face, lacks "€" and "é"; DejaVu Sans has them.
TEST(WithTheGamesFace, ACharacterItLacksIsTheGlyphOfTheFaceThatHasIt) {
  Drawn linked, dejaVuOnly;
  {
    FontSetUp fonts({kMonapo, kDejaVuSans});
    linked = Draw("€é");
    // The cell is Monapo's; each advance is its own face's.
    EXPECT_EQ(linked.Height, kEm);
    EXPECT_EQ(Draw("A€é").Width,
              Draw("A").Width + Draw("€é", TBrushStyle::bsSolid, 10, "DejaVu Sans").Width);
  }
  {
    FontSetUp fonts({kDejaVuSans});
    dejaVuOnly = Draw("€é");
  }
  // Monapo's baseline at 35 pixels lies where the faceless cell's does, so the borrowed glyphs
  // land on the very pixels DejaVu alone draws them on.
  EXPECT_TRUE(BitmapsEqual(linked.Bitmap, dejaVuOnly.Bitmap, "linked-euro"));
  EXPECT_NE(linked.Bitmap, FilledBitmap(480, 64, kBackground));
  EXPECT_EQ(linked.Said, "");
}

// A character no installed face has is the chosen face's own missing-glyph box, as without
// any other face.
TEST(WithTheGamesFace, ACharacterNoFaceHasIsItsMissingGlyphBox) {
  const char* const kPrivateUse = "A\xEE\x80\x80";  // "A" and U+E000
  Drawn linked, monapoOnly;
  {
    FontSetUp fonts({kMonapo, kDejaVuSans});
    linked = Draw(kPrivateUse);
  }
  {
    FontSetUp fonts({kMonapo});
    monapoOnly = Draw(kPrivateUse);
  }
  EXPECT_TRUE(BitmapsEqual(linked.Bitmap, monapoOnly.Bitmap, "missing-glyph-box"));
  EXPECT_EQ(linked.Width, monapoOnly.Width);
}

// With the game's face every character of the game is its own: another face on the machine
// changes no pixel of any text.
TEST(WithTheGamesFace, GameTextsIgnoreOtherFaces) {
  for (const char* text :
       {"Quilvane", "for WIN", "STAGE", "10", "(C) 2026 Quilvane", "CLEAR", "ﾘﾄﾗｲ", "ﾀｲﾄﾙ"}) {
    Drawn alone, beside;
    {
      FontSetUp fonts({kMonapo});
      alone = Draw(text);
    }
    {
      FontSetUp fonts({kMonapo, kDejaVuSans});
      beside = Draw(text);
    }
    EXPECT_EQ(alone.Bitmap, beside.Bitmap) << text;
    EXPECT_EQ(beside.Said, "") << text;
  }
}

// A borrowed glyph is rasterised once per pixel size, however often it is drawn, and its face
// is opened once per size.
TEST(WithTheGamesFace, BorrowedGlyphsAreRasterisedOncePerSize) {
  FontSetUp fonts({kMonapo, kDejaVuSans});
  TBitmap bitmap(360, 396);
  TCanvas canvas(bitmap);
  UseGameFont(canvas);
  canvas.TextOut(0, 0, "€é€");
  const long first = TTextFonts::Shared().Rasterised();
  EXPECT_EQ(first, 2);
  for (int i = 0; i < 3; ++i) {
    canvas.TextOut(0, 0, "é€");
    canvas.TextWidth("€");
  }
  EXPECT_EQ(TTextFonts::Shared().Rasterised(), first);
  canvas.Font.Size = 13;
  canvas.TextOut(0, 0, "€é");
  EXPECT_EQ(TTextFonts::Shared().Rasterised(), first + 2);
}

// The notice names the characters of the first text that had no face, once; texts whose every
// character has a face say nothing.
TEST(CharactersWithoutFace, AreNamedOnceInOneLine) {
  FontSetUp fonts({kDejaVuSans});
  EXPECT_EQ(Draw("Quilvane").Said, "");
  EXPECT_EQ(Draw("CLEAR").Said, "");
  EXPECT_EQ(Draw("ﾘﾄﾗｲ").Said,
            "No installed font face has ﾘ U+FF98, ﾄ U+FF84, ﾗ U+FF97, ｲ U+FF72: these and any "
            "other characters without a face are drawn as boxes without letters (Monapo, from "
            "the fonts-monapo package, has every character of the game).\n");
  EXPECT_EQ(Draw("ﾀｲﾄﾙ").Said, "");
  EXPECT_EQ(Draw("ﾘﾄﾗｲ").Said, "");
}

// Characters that would not show, or would break the line, are named by their code alone.
TEST(CharactersWithoutFace, UnprintableOnesAreNamedByCode) {
  FontSetUp fonts({});
  const std::string said = Draw("a b\tc\n").Said;
  EXPECT_EQ(said.rfind("No installed font face has a U+0061, U+0020, b U+0062, U+0009, c U+0063, "
                       "U+000A: ",
                       0),
            0u)
      << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

// Measuring alone meets characters too, and says so as drawing does.
TEST(CharactersWithoutFace, AreNamedWhenOnlyMeasured) {
  FontSetUp fonts({kDejaVuSans});
  TBitmap bitmap(1, 1);
  TCanvas canvas(bitmap);
  UseGameFont(canvas);
  ::testing::internal::CaptureStderr();
  canvas.TextWidth("Aﾀ");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("No installed font face has ﾀ U+FF80: ", 0), 0u) << said;
}

}  // namespace
