#include "view/Screen.h"

#include <string>

#include "model/ImageIndex.h"
#include "model/PuzzleState.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/draw/Image.h"
#include "toolkit/draw/ImageList.h"

TRect copySourceRect;
TRect copyDestRect;

namespace {

TImage* backImage = nullptr;
TImage* frontImage = nullptr;
const TImageList* tileImages = nullptr;

void DrawTitle(TCanvas& canvas) {
  canvas.TextOut(114, 36, "Quilvane");
  canvas.TextOut(125, 72, "for WIN");
  canvas.TextOut(126, 180, "STAGE");
  // One digit stands at 171; "10" starts further left so that both look centred.
  canvas.TextOut(Puzzle.stageNumber < 10 ? 171 : 162, 216, std::to_string(Puzzle.stageNumber));
  canvas.TextOut(48, 324, CREDIT_LINE);
}

void DrawPlay(TCanvas& canvas) {
  const PuzzleState& p = Puzzle;
  for (std::int32_t code = GOAL_PIECE; code <= LAST_PIECE; ++code) {
    if (p.pieceCells[code] == 0)
      continue;  // not in this stage, whatever its old position
    tileImages->Draw(canvas, BOARD_ORIGIN_X + p.pieceX[code], BOARD_ORIGIN_Y + p.pieceY[code],
                     p.pieceImage[code]);
  }
  tileImages->Draw(canvas, BOARD_ORIGIN_X + (p.cursorCol - 1) * CELL_SIZE,
                   BOARD_ORIGIN_Y + (p.cursorRow - 1) * CELL_SIZE,
                   p.grabMode == 0 ? IMG_CURSOR_POINT : IMG_CURSOR_MOVE);

  // The exit: a white bar under the two middle columns, right below the bottom row.
  canvas.Brush.Color = clWhite;
  canvas.FillRect(Rect(BOARD_ORIGIN_X + CELL_SIZE, BOARD_ORIGIN_Y + 5 * CELL_SIZE,
                       BOARD_ORIGIN_X + 3 * CELL_SIZE, BOARD_ORIGIN_Y + 5 * CELL_SIZE + 6));

  // The labels of Z (retry) and X (title), black on white boxes.
  canvas.Font.Color = clBlack;
  canvas.TextOut(0, 360, "ﾘﾄﾗｲ");
  canvas.TextOut(283, 360, "ﾀｲﾄﾙ");
}

}  // namespace

void AttachScreen(TImage& back, TImage& front, const TImageList& images) {
  backImage = &back;
  frontImage = &front;
  tileImages = &images;
}

void RenderScreen() {
  if (backImage == nullptr)
    throw Exception("The screen has no surfaces to draw on");
  TCanvas& canvas = backImage->Canvas();
  canvas.Brush.Color = clBlack;
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.FillRect(Rect(0, 0, backImage->Width, backImage->Height));
  canvas.Font.Name = std::string(SCREEN_FONT_FACE);
  canvas.Font.Color = clWhite;
  canvas.Font.Size = SCREEN_FONT_SIZE;

  switch (Puzzle.gameState) {
    case STATE_TITLE:
      DrawTitle(canvas);
      break;
    case STATE_PLAYING:
      DrawPlay(canvas);
      break;
    case STATE_CLEARED:
      canvas.TextOut(127, 180, "CLEAR");
      break;
  }

  frontImage->Canvas().CopyRect(copyDestRect, canvas, copySourceRect);
}
