// The frames as the player sees them, checked against pictures built from the drawing rules:
// a black frame, tiles at their pieces' cells, the cursor picture by grip, the white exit bar,
// and text only inside the text cells.
#include "view/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/GameImages.h"
#include "flow/HandleKey.h"
#include "model/ImageIndex.h"
#include "model/PuzzleState.h"
#include "tests/support/BitmapCompare.h"
#include "tests/view/TextCells.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/Exception.h"
#include "view/HeadlessGame.h"

namespace {

// A text cell box in the frame.
struct TextBox {
  TRect area;
  TColor background;
};

void Paint(TBitmap& frame, int x, int y, int index) {
  const TMaskedImage image = GameImage(index);
  for (int j = 0; j < image.Height; ++j)
    for (int i = 0; i < image.Width; ++i)
      if (image.Opaque[j * image.Width + i] && x + i < frame.Width() && y + j < frame.Height())
        frame.SetPixel(x + i, y + j, image.Colors[j * image.Width + i]);
}

void Fill(TBitmap& frame, const TRect& r, TColor color) {
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) frame.SetPixel(x, y, color);
}

// The play frame from the rules, straight from the record; text boxes left black.
TBitmap ExpectedPlayFrame() {
  TBitmap frame = FilledBitmap(FRAME_WIDTH, FRAME_HEIGHT, clBlack);
  for (std::int32_t code = GOAL_PIECE; code <= LAST_PIECE; ++code)
    if (Puzzle.pieceCells[code] > 0)
      Paint(frame, 60 + Puzzle.pieceX[code], 30 + Puzzle.pieceY[code], Puzzle.pieceImage[code]);
  Paint(frame, 60 * Puzzle.cursorCol, 60 * Puzzle.cursorRow - 30,
        Puzzle.grabMode ? IMG_CURSOR_MOVE : IMG_CURSOR_POINT);
  Fill(frame, Rect(120, 330, 240, 336), clWhite);
  return frame;
}

std::vector<TextBox> TitleBoxes(int stage) {
  const std::string number = std::to_string(stage);
  return {{TextCell(114, 36, "Quilvane"), clBlack},
          {TextCell(125, 72, "for WIN"), clBlack},
          {TextCell(126, 180, "STAGE"), clBlack},
          {TextCell(stage < 10 ? 171 : 162, 216, number), clBlack},
          {TextCell(48, 324, CREDIT_LINE), clBlack}};
}

std::vector<TextBox> PlayBoxes() {
  return {{TextCell(0, 360, "ﾘﾄﾗｲ"), clWhite}, {TextCell(283, 360, "ﾀｲﾄﾙ"), clWhite}};
}

// Outside the text boxes the frame equals `expected`; each box starts with its background at
// its corners and holds some glyph pixels that differ from it.
::testing::AssertionResult FrameMatches(const TBitmap& frame, TBitmap expected,
                                        const std::vector<TextBox>& boxes) {
  TBitmap outside = frame;
  for (const TextBox& box : boxes) {
    if (box.area.Width() <= 0)
      return ::testing::AssertionFailure() << "empty text box";
    int glyphPixels = 0;
    for (int y = box.area.Top; y < box.area.Bottom; ++y)
      for (int x = box.area.Left; x < box.area.Right; ++x) {
        if (frame.Pixel(x, y) != box.background)
          ++glyphPixels;
        outside.SetPixel(x, y, clBlack);
        expected.SetPixel(x, y, clBlack);
      }
    const TRect& a = box.area;
    for (const auto& [x, y] : {std::pair{a.Left, a.Top},
                               {a.Right - 1, a.Top},
                               {a.Left, a.Bottom - 1},
                               {a.Right - 1, a.Bottom - 1}})
      if (frame.Pixel(x, y) != box.background)
        return ::testing::AssertionFailure()
               << "text box corner (" << x << "," << y << ") is " << ColorName(frame.Pixel(x, y));
    if (glyphPixels == 0)
      return ::testing::AssertionFailure() << "no glyphs in the box at " << a.Left << "," << a.Top;
  }
  return BitmapsEqual(outside, expected);
}

class ScreenTest : public ::testing::Test {
 protected:
  HeadlessGame game;  // the title frame of stage 1 is composed on construction

  void Press(std::initializer_list<std::uint16_t> keys) {
    for (std::uint16_t key : keys) game.Press(key);
  }
};

TEST_F(ScreenTest, FirstFrameIsTheTitleOfStageOne) {
  EXPECT_TRUE(
      FrameMatches(game.Frame(), FilledBitmap(FRAME_WIDTH, FRAME_HEIGHT, clBlack), TitleBoxes(1)));
  // The back surface holds the same frame; the copy was whole.
  EXPECT_TRUE(BitmapsEqual(game.Frame(), *game.back.Picture(), "front-vs-back"));
}

TEST_F(ScreenTest, StageNumbersNineAndTen) {
  for (int i = 1; i < 9; ++i) game.Press(KEY_RIGHT);
  EXPECT_TRUE(
      FrameMatches(game.Frame(), FilledBitmap(FRAME_WIDTH, FRAME_HEIGHT, clBlack), TitleBoxes(9)));
  game.Press(KEY_RIGHT);
  EXPECT_TRUE(
      FrameMatches(game.Frame(), FilledBitmap(FRAME_WIDTH, FRAME_HEIGHT, clBlack), TitleBoxes(10)));
  // "10" begins left of where a single digit stands.
  bool litLeftOfOneDigit = false;
  for (int y = 216; y < 216 + 35; ++y)
    for (int x = 162; x < 171; ++x) litLeftOfOneDigit |= game.Frame().Pixel(x, y) != clBlack;
  EXPECT_TRUE(litLeftOfOneDigit);
}

TEST_F(ScreenTest, PlayFrameWithEachCursor) {
  const std::pair<const char*, std::vector<std::uint16_t>> cases[] = {
      {"pointing hand on a piece", {KEY_ENTER, KEY_UP, KEY_RIGHT}},
      {"pointing hand on an empty cell", {KEY_ENTER, KEY_RIGHT}},
      {"arrows on a gripped piece", {KEY_ENTER, KEY_UP, KEY_RIGHT, KEY_ENTER}},
      {"after a slide", {KEY_ENTER, KEY_UP, KEY_RIGHT, KEY_ENTER, KEY_DOWN}},
      {"classic stage",
       {KEY_LEFT, KEY_ENTER, KEY_X, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT,
        KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER, KEY_ENTER}},
  };
  for (const auto& [name, keys] : cases) {
    SCOPED_TRACE(name);
    HeadlessGame fresh;
    for (std::uint16_t key : keys) fresh.Press(key);
    ASSERT_EQ(Puzzle.gameState, STATE_PLAYING);
    EXPECT_TRUE(FrameMatches(fresh.Frame(), ExpectedPlayFrame(), PlayBoxes()));
  }
}

// The white label boxes, measured in the frame, start at their positions and end where the
// screen font says their text ends (the frame's edge cutting the right one short if need be).
TEST_F(ScreenTest, LabelBoxesSpanTheirTextInTheScreenFont) {
  Press({KEY_ENTER});
  const TBitmap& frame = game.Frame();
  const auto whiteIn = [&](const TRect& area) {
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x)
        if (frame.Pixel(x, y) == clWhite)
          return true;
    return false;
  };
  TBitmap scratch(1, 1);
  TCanvas font(scratch);
  font.Font.Name = std::string(SCREEN_FONT_FACE);
  font.Font.Size = SCREEN_FONT_SIZE;

  constexpr int kTop = 360;
  for (const auto& [left, text] : {std::pair{0, "ﾘﾄﾗｲ"}, std::pair{283, "ﾀｲﾄﾙ"}}) {
    SCOPED_TRACE(text);
    int right = left;
    while (right < FRAME_WIDTH && whiteIn(Rect(right, kTop, right + 1, FRAME_HEIGHT))) ++right;
    int bottom = kTop;
    while (bottom < FRAME_HEIGHT && whiteIn(Rect(left, bottom, right, bottom + 1))) ++bottom;
    EXPECT_EQ(right, std::min(left + font.TextWidth(text), FRAME_WIDTH));
    EXPECT_EQ(bottom, std::min(kTop + font.TextHeight(text), FRAME_HEIGHT));
    EXPECT_FALSE(whiteIn(Rect(left, kTop - 1, right, kTop))) << "white above the box";
    if (left > 0) {
      EXPECT_FALSE(whiteIn(Rect(left - 1, kTop, left, FRAME_HEIGHT))) << "white left of the box";
    }
  }
}

TEST_F(ScreenTest, APieceNotInTheStageIsNotDrawnThoughItHasAPosition) {
  Press({KEY_ENTER, KEY_X, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER});
  ASSERT_EQ(Puzzle.stageNumber, 6);
  const std::int32_t v = CellCodeOf('V');
  ASSERT_EQ(Puzzle.pieceCells[v], 0);
  ASSERT_EQ(Puzzle.pieceY[v], 240);  // left over from stage 1, where "V" stood at (1,5)
  EXPECT_TRUE(FrameMatches(game.Frame(), ExpectedPlayFrame(), PlayBoxes()));
}

TEST_F(ScreenTest, ClearedFrameShowsOnlyClear) {
  Puzzle.stageNumber = 1;
  Press({KEY_ENTER});
  Puzzle.gameState = STATE_CLEARED;
  game.Press(0);  // any key redraws
  EXPECT_TRUE(FrameMatches(game.Frame(), FilledBitmap(FRAME_WIDTH, FRAME_HEIGHT, clBlack),
                           {{TextCell(127, 180, "CLEAR"), clBlack}}));
}

// Nothing that one frame sets (the play frame's white brush, black font) shows in the next.
TEST_F(ScreenTest, NothingLeaksFromOneFrameToTheNext) {
  const TBitmap title = game.Frame();
  Press({KEY_ENTER, KEY_ENTER, KEY_UP});
  Press({KEY_X});
  EXPECT_TRUE(BitmapsEqual(game.Frame(), title, "title-after-play"));

  Press({KEY_ENTER});
  Puzzle.gameState = STATE_CLEARED;
  game.Press(0);
  const TBitmap clearedAfterPlay = game.Frame();
  HeadlessGame fresh;
  Puzzle.gameState = STATE_CLEARED;
  fresh.Press(0);
  EXPECT_TRUE(BitmapsEqual(clearedAfterPlay, fresh.Frame(), "cleared-after-play"));
}

TEST_F(ScreenTest, AKeyThatChangesNothingGivesTheSameFrame) {
  for (const auto& keys : {std::vector<std::uint16_t>{}, {KEY_ENTER}, {KEY_ENTER, KEY_ENTER}}) {
    HeadlessGame fresh;
    for (std::uint16_t key : keys) fresh.Press(key);
    const TBitmap before = fresh.Frame();
    fresh.Press('Q');  // a key the game does not use
    EXPECT_TRUE(BitmapsEqual(fresh.Frame(), before, "unchanged"));
  }
}

// A drawing step that fails stops the frame before its copy: the window keeps the last one.
TEST_F(ScreenTest, AFailedFrameLeavesTheShownFrameAlone) {
  const TBitmap title = game.Frame();
  TImageList empty;
  AttachScreen(game.back, game.front, empty);
  HandleKey(KEY_ENTER);
  EXPECT_THROW(RenderScreen(), Exception);
  EXPECT_TRUE(BitmapsEqual(game.Frame(), title, "kept"));
  AttachScreen(game.back, game.front, game.images);
  RenderScreen();
  EXPECT_TRUE(FrameMatches(game.Frame(), ExpectedPlayFrame(), PlayBoxes()));
}

// A game that has gone takes its surfaces with it: the next frame raises its error instead of
// drawing on freed memory. Going, it leaves alone the surfaces of a game made after it.
TEST_F(ScreenTest, AGoneGameLeavesTheScreenNothingToDrawOn) {
  { HeadlessGame gone; }
  EXPECT_THROW(RenderScreen(), Exception);

  std::optional<HeadlessGame> older(std::in_place);
  HeadlessGame newer;
  older.reset();
  newer.Press(KEY_ENTER);
  EXPECT_TRUE(FrameMatches(newer.Frame(), ExpectedPlayFrame(), PlayBoxes()));
}

TEST(CreditLineTest, FitsInsideTheFrame) {
  TBitmap scratch(1, 1);
  TCanvas canvas(scratch);
  canvas.Font.Name = std::string(SCREEN_FONT_FACE);
  canvas.Font.Size = SCREEN_FONT_SIZE;
  EXPECT_LE(48 + canvas.TextWidth(CREDIT_LINE), FRAME_WIDTH);
  EXPECT_LE(324 + canvas.TextHeight(CREDIT_LINE), FRAME_HEIGHT);
}

}  // namespace
