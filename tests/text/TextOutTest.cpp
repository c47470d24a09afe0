// Drawing texts: the cell box under a solid brush, glyphs blended in the font colour, clipping
// at the surface's edges, and the glyph cache that keeps frames from rasterising again.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <sstream>

#include "tests/support/BitmapCompare.h"
#include "tests/text/FontFixture.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/text/TextFonts.h"
#include "toolkit/text/Utf8.h"

namespace {

// Not a colour text drawing produces from black and white, so any change to it shows.
constexpr TColor kBackground = RGBColor(0x12, 0x34, 0x56);

bool IsGray(TColor c) {
  return RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c);
}

struct Box {
  int Left, Top, Width, Height;
  bool Contains(int x, int y) const {
    return x >= Left && x < Left + Width && y >= Top && y < Top + Height;
  }
};

// Every pixel outside `box` still shows the background; every pixel inside is a blend of the
// white brush and the black font.
::testing::AssertionResult OnlyBoxPainted(const TBitmap& bitmap, const Box& box) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor c = bitmap.Pixel(x, y);
      const bool ok = box.Contains(x, y) ? IsGray(c) : c == kBackground;
      if (!ok)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << ColorName(c) << ", "
               << (box.Contains(x, y) ? "inside" : "outside") << " the box";
    }
  return ::testing::AssertionSuccess();
}

// The game's texts in its face at 26 points, with only Monapo on the machine.
class TextOnSurface : public ::testing::Test {
 protected:
  void SetUp() override { TTextFonts::Shared().UseFinder(fonts_.Finder()); }

  static void UseGameFont(TCanvas& canvas, TColor brush, TColor font) {
    canvas.Brush.Color = brush;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Font.Name = "ＭＳ Ｐゴシック";
    canvas.Font.Size = 26;
    canvas.Font.Color = font;
  }

  FontFolder fonts_{{kMonapo}};
};

struct Placed {
  const char* Text;
  int X, Y;
};
void PrintTo(const Placed& p, std::ostream* os) {
  *os << '"' << p.Text << "\" at (" << p.X << ", " << p.Y << ")";
}

class GameText : public TextOnSurface, public ::testing::WithParamInterface<Placed> {};

TEST_P(GameText, SolidBrushPaintsExactlyTheCellBox) {
  const Placed& p = GetParam();
  TBitmap bitmap = FilledBitmap(360, 396, kBackground);
  TCanvas canvas(bitmap);
  UseGameFont(canvas, clWhite, clBlack);
  canvas.TextOut(p.X, p.Y, p.Text);

  const Box box{p.X, p.Y, canvas.TextWidth(p.Text), canvas.TextHeight(p.Text)};
  ASSERT_GT(box.Width, 0);
  EXPECT_TRUE(OnlyBoxPainted(bitmap, box));
  // The glyphs are there, solid in their middle and antialiased at their edges.
  bool solid = false, partial = false;
  for (int y = box.Top; y < box.Top + box.Height; ++y)
    for (int x = box.Left; x < box.Left + box.Width; ++x) {
      solid = solid || bitmap.Pixel(x, y) == clBlack;
      partial = partial || (bitmap.Pixel(x, y) != clBlack && bitmap.Pixel(x, y) != clWhite);
    }
  EXPECT_TRUE(solid);
  EXPECT_TRUE(partial);
}

// With a clear brush only the glyphs change the surface: where the solid-brush drawing shows
// bare brush the background stays, where it shows full font colour so does this one.
TEST_P(GameText, ClearBrushKeepsTheBackground) {
  const Placed& p = GetParam();
  TBitmap solid = FilledBitmap(360, 396, kBackground);
  TCanvas solidCanvas(solid);
  UseGameFont(solidCanvas, clWhite, clBlack);
  solidCanvas.TextOut(p.X, p.Y, p.Text);

  TBitmap clear = FilledBitmap(360, 396, kBackground);
  TCanvas clearCanvas(clear);
  UseGameFont(clearCanvas, clWhite, clBlack);
  clearCanvas.Brush.Style = TBrushStyle::bsClear;
  clearCanvas.TextOut(p.X, p.Y, p.Text);

  const Box box{p.X, p.Y, clearCanvas.TextWidth(p.Text), clearCanvas.TextHeight(p.Text)};
  bool backgroundInBox = false;
  for (int y = 0; y < clear.Height(); ++y)
    for (int x = 0; x < clear.Width(); ++x) {
      const TColor under = solid.Pixel(x, y), c = clear.Pixel(x, y);
      SCOPED_TRACE(::testing::Message() << "pixel (" << x << ", " << y << ")");
      if (!box.Contains(x, y) || under == clWhite) {
        ASSERT_EQ(c, kBackground);
        backgroundInBox = backgroundInBox || box.Contains(x, y);
      } else if (under == clBlack) {
        ASSERT_EQ(c, clBlack);
      } else {  // partly covered: darkened towards the black font, never lightened
        ASSERT_LE(RedOf(c), RedOf(kBackground));
        ASSERT_LE(GreenOf(c), GreenOf(kBackground));
        ASSERT_LE(BlueOf(c), BlueOf(kBackground));
      }
    }
  EXPECT_TRUE(backgroundInBox);
}

// Every text of every frame, at the place the frame draws it.
INSTANTIATE_TEST_SUITE_P(Frames, GameText,
                         ::testing::Values(Placed{"Quilvane", 114, 36}, Placed{"for WIN", 125, 72},
                                           Placed{"STAGE", 126, 180}, Placed{"9", 171, 216},
                                           Placed{"10", 162, 216}, Placed{"CLEAR", 127, 180},
                                           Placed{"ﾘﾄﾗｲ", 0, 360}, Placed{"ﾀｲﾄﾙ", 283, 360}));

// The play screen's labels are half-width katakana: each one must come out as its own glyph,
// not as the face's missing-glyph box, which would look the same for all of them.
TEST_F(TextOnSurface, HalfWidthKatakanaAreDistinctGlyphs) {
  std::set<std::vector<TColor>> pictures;
  for (const char* katakana : {"ﾘ", "ﾄ", "ﾗ", "ｲ", "ﾀ", "ﾙ"}) {
    TBitmap bitmap = FilledBitmap(40, 40, clWhite);
    TCanvas canvas(bitmap);
    UseGameFont(canvas, clWhite, clBlack);
    canvas.TextOut(0, 0, katakana);
    EXPECT_NE(bitmap, FilledBitmap(40, 40, clWhite)) << katakana << " drew nothing";
    EXPECT_TRUE(pictures.insert(bitmap.Pixels()).second) << katakana << " looks like another";
  }
}

// A glyph's edge pixels lie between the font colour and what was under them in proportion to
// the glyph's coverage there, which white glyphs on black show directly.
TEST_F(TextOnSurface, GlyphEdgesBlendFontColourOverWhatIsUnder) {
  TBitmap coverage(40, 40);
  TCanvas coverageCanvas(coverage);
  UseGameFont(coverageCanvas, clBlack, clWhite);
  coverageCanvas.TextOut(2, 2, "Q");

  constexpr TColor kFont = RGBColor(200, 40, 90), kBrush = RGBColor(10, 120, 250);
  for (TBrushStyle style : {TBrushStyle::bsSolid, TBrushStyle::bsClear}) {
    const TColor under = style == TBrushStyle::bsSolid ? kBrush : kBackground;
    TBitmap bitmap = FilledBitmap(40, 40, kBackground);
    TCanvas canvas(bitmap);
    UseGameFont(canvas, kBrush, kFont);
    canvas.Brush.Style = style;
    canvas.TextOut(2, 2, "Q");

    TBitmap expected = FilledBitmap(40, 40, kBackground);
    const Box box{2, 2, canvas.TextWidth("Q"), canvas.TextHeight("Q")};
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const double c = RedOf(coverage.Pixel(x, y)) / 255.0;
        const TColor base = box.Contains(x, y) ? under : kBackground;
        const auto channel = [c](int over, int below) {
          return static_cast<int>(std::floor(below + (over - below) * c + 0.5));
        };
        if (c > 0 || box.Contains(x, y))
          expected.SetPixel(
              x, y,
              RGBColor(channel(RedOf(kFont), RedOf(base)), channel(GreenOf(kFont), GreenOf(base)),
                       channel(BlueOf(kFont), BlueOf(base))));
      }
    EXPECT_TRUE(BitmapsEqual(bitmap, expected,
                             style == TBrushStyle::bsSolid ? "blend-solid" : "blend-clear"));
  }
}

struct Clipping {
  const char* Label;
  int X, Y;
  TBrushStyle Style;
};
void PrintTo(const Clipping& c, std::ostream* os) {
  *os << c.Label;
}

class ClippedText : public TextOnSurface, public ::testing::WithParamInterface<Clipping> {};

// A text that runs over an edge looks exactly like the same text on a larger surface, cut to
// size; nothing is written outside the surface (the sanitizer build would catch that).
TEST_P(ClippedText, MatchesTheSameTextCutFromALargerSurface) {
  const Clipping& c = GetParam();
  constexpr int kWidth = 48, kHeight = 40, kMargin = 200;
  TBitmap small = FilledBitmap(kWidth, kHeight, kBackground);
  TCanvas smallCanvas(small);
  UseGameFont(smallCanvas, clWhite, clBlack);
  smallCanvas.Brush.Style = c.Style;
  smallCanvas.TextOut(c.X, c.Y, "Quilvane");

  TBitmap large = FilledBitmap(kWidth + 2 * kMargin, kHeight + 2 * kMargin, kBackground);
  TCanvas largeCanvas(large);
  UseGameFont(largeCanvas, clWhite, clBlack);
  largeCanvas.Brush.Style = c.Style;
  largeCanvas.TextOut(c.X + kMargin, c.Y + kMargin, "Quilvane");
  TBitmap expected(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) expected.SetPixel(x, y, large.Pixel(x + kMargin, y + kMargin));

  EXPECT_TRUE(BitmapsEqual(small, expected));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ClippedText,
    ::testing::Values(Clipping{"Left", -20, 3, TBrushStyle::bsSolid},
                      Clipping{"Right", 30, 3, TBrushStyle::bsSolid},
                      Clipping{"Top", 2, -20, TBrushStyle::bsSolid},
                      Clipping{"Bottom", 2, 25, TBrushStyle::bsSolid},
                      Clipping{"TopLeftCorner", -60, -30, TBrushStyle::bsSolid},
                      Clipping{"BottomRightCorner", 40, 30, TBrushStyle::bsSolid},
                      Clipping{"LeftClearBrush", -20, 3, TBrushStyle::bsClear},
                      Clipping{"BottomRightClearBrush", 40, 30, TBrushStyle::bsClear},
                      Clipping{"WhollyLeft", -150, 3, TBrushStyle::bsSolid},
                      Clipping{"WhollyBelow", 2, 41, TBrushStyle::bsSolid}),
    [](const ::testing::TestParamInfo<Clipping>& info) { return std::string(info.param.Label); });

TEST_F(TextOnSurface, FarOffPositionsLeaveTheSurfaceAlone) {
  for (const auto& [x, y] : {std::pair{INT_MAX, 0},
                             {INT_MIN, 0},
                             {0, INT_MAX},
                             {0, INT_MIN},
                             {INT_MAX - 3, INT_MAX - 3},
                             {INT_MIN, INT_MIN}}) {
    TBitmap bitmap = FilledBitmap(48, 40, kBackground);
    TCanvas canvas(bitmap);
    UseGameFont(canvas, clWhite, clBlack);
    canvas.TextOut(x, y, "Quilvane ﾘﾄﾗｲ");
    EXPECT_EQ(bitmap, FilledBitmap(48, 40, kBackground)) << "at " << x << ", " << y;
  }
}

TEST_F(TextOnSurface, EmptyTextDrawsNothingAndHasNoWidth) {
  TBitmap bitmap = FilledBitmap(48, 40, kBackground);
  TCanvas canvas(bitmap);
  UseGameFont(canvas, clWhite, clBlack);
  canvas.TextOut(4, 4, "");
  EXPECT_EQ(bitmap, FilledBitmap(48, 40, kBackground));
  EXPECT_EQ(canvas.TextWidth(""), 0);
}

TEST_F(TextOnSurface, EveryTextOutReportsAChange) {
  TBitmap bitmap(360, 396);
  TCanvas canvas(bitmap);
  UseGameFont(canvas, clWhite, clBlack);
  int changes = 0;
  canvas.OnChange = [&changes] { ++changes; };
  canvas.TextOut(0, 360, "ﾘﾄﾗｲ");
  EXPECT_EQ(changes, 1);
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.TextOut(283, 360, "ﾀｲﾄﾙ");
  EXPECT_EQ(changes, 2);
  canvas.TextOut(0, 0, "");
  EXPECT_EQ(changes, 3);
  canvas.TextWidth("CLEAR");
  canvas.TextHeight("CLEAR");
  EXPECT_EQ(changes, 3);
}

TEST_F(TextOnSurface, SizesWithoutAWholePixelEmRaise) {
  for (const auto& [size, pixelsPerInch] :
       {std::pair{0, 96}, {-26, 96}, {26, 0}, {100000, 96}, {INT_MAX, INT_MAX}}) {
    TBitmap bitmap = FilledBitmap(48, 40, kBackground);
    TCanvas canvas(bitmap);
    UseGameFont(canvas, clWhite, clBlack);
    canvas.Font.Size = size;
    canvas.Font.PixelsPerInch = pixelsPerInch;
    EXPECT_THROW(canvas.TextOut(0, 0, "A"), Exception) << size << " pt at " << pixelsPerInch;
    EXPECT_THROW(canvas.TextWidth("A"), Exception);
    EXPECT_EQ(bitmap, FilledBitmap(48, 40, kBackground));
  }
}

// The texts that a title, a play and a cleared frame draw.
const char* const kFrameTexts[] = {"Quilvane", "for WIN", "STAGE", "1", "CLEAR", "ﾘﾄﾗｲ", "ﾀｲﾄﾙ"};

std::size_t DistinctCharacters() {
  std::set<char32_t> characters;
  for (std::string_view text : kFrameTexts)
    for (std::size_t pos = 0; pos < text.size();) characters.insert(NextCodePoint(text, pos));
  return characters.size();
}

TEST_F(TextOnSurface, FramesAfterTheFirstRasteriseNothing) {
  TBitmap bitmap(360, 396);
  TCanvas canvas(bitmap);
  UseGameFont(canvas, clBlack, clWhite);
  ASSERT_EQ(TTextFonts::Shared().Rasterised(), 0);
  for (const char* text : kFrameTexts) canvas.TextOut(0, 0, text);
  EXPECT_EQ(TTextFonts::Shared().Rasterised(), static_cast<long>(DistinctCharacters()));

  const long afterFirstFrame = TTextFonts::Shared().Rasterised();
  for (int frame = 0; frame < 3; ++frame)
    for (const char* text : kFrameTexts) {
      canvas.TextOut(10, 20, text);
      canvas.TextWidth(text);
      canvas.TextHeight(text);
    }
  EXPECT_EQ(TTextFonts::Shared().Rasterised(), afterFirstFrame);
}

// Glyphs are kept per face and pixel size: another size rasterises anew, while another name
// for the same face, or another size in points that gives the same pixels, does not.
TEST_F(TextOnSurface, GlyphsAreKeptPerFaceAndPixelSize) {
  TBitmap bitmap(360, 396);
  TCanvas canvas(bitmap);
  UseGameFont(canvas, clBlack, clWhite);
  canvas.TextOut(0, 0, "STAGE");
  const long at26 = TTextFonts::Shared().Rasterised();

  canvas.Font.Size = 13;
  canvas.TextOut(0, 0, "STAGE");
  const long at13 = TTextFonts::Shared().Rasterised();
  EXPECT_EQ(at13 - at26, 5);  // S, T, A, G and E once more each

  canvas.Font.Size = 26;
  canvas.TextOut(0, 0, "STAGE");
  canvas.Font.Name = "Monapo";
  canvas.TextOut(0, 0, "STAGE");
  canvas.Font.Size = 35;
  canvas.Font.PixelsPerInch = 72;
  canvas.TextOut(0, 0, "STAGE");
  EXPECT_EQ(TTextFonts::Shared().Rasterised(), at13);
}

}  // namespace
