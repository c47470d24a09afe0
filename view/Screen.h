// Composing what the player sees. Every frame is drawn in full on a hidden back surface and then
// copied whole onto the visible front surface, so the window only ever shows finished frames.
#pragma once

#include <string_view>

#include "toolkit/draw/Graphics.h"

class TImage;
class TImageList;

constexpr int FRAME_WIDTH = 360;
constexpr int FRAME_HEIGHT = 396;
// Frame position of the top-left corner of board cell (1,1).
constexpr int BOARD_ORIGIN_X = 60;
constexpr int BOARD_ORIGIN_Y = 30;

// The face every text of the game is drawn in; the toolkit picks a stand-in where it is missing.
constexpr std::string_view SCREEN_FONT_FACE = "ＭＳ Ｐゴシック";
constexpr int SCREEN_FONT_SIZE = 26;  // points
// Our line at the foot of the title frame.
constexpr std::string_view CREDIT_LINE = "(C) 2026 Quilvane";

// The rectangle of the back surface that each frame copies, and where it lands on the front
// surface. Set once by the window's create handler, before the first frame.
extern TRect copySourceRect;
extern TRect copyDestRect;

// Hands the screen the surfaces it draws with: the back surface, the visible front surface and
// the tile and cursor pictures. The window that owns them calls this while it is built.
void AttachScreen(TImage& back, TImage& front, const TImageList& images);
// Takes the surfaces attached with the back surface `back` away from the screen again; their
// owner calls this before they go, so that a later RenderScreen raises its error instead of
// drawing on freed memory. Surfaces attached since by someone else stay attached.
void DetachScreen(const TImage& back);

// Composes the frame of the current game state and copies it onto the front surface; raises
// Exception when no surfaces are attached.
void RenderScreen();
