// The game in words, for a player who listens through a screen reader rather than looks: what
// each key changed, the screen in short, and the whole board on demand. Every platform speaks
// these same words; the window layer only decides when to say them.
//
// Columns and rows are counted from 1, left to right and top to bottom, as a player reads the
// board; pieces go by shape (PieceNames.h).
#pragma once

#include <cstdint>
#include <string>

#include "model/PuzzleState.h"

// What key `key` changed, from the game record just before it was handled and just after: short,
// the most important word first, and empty when nothing changed that a player needs to hear.
// Space, which moves nothing, gives the whole board in play and the screen's summary elsewhere.
std::string KeyAnnouncement(const PuzzleState& before, const PuzzleState& after, std::uint16_t key);

// Said once when the game starts: its name, then the title screen's summary.
std::string StartupAnnouncement(const PuzzleState& state);

// The screen in a sentence or two: the title with the chosen stage; in play the stage, the cursor,
// what it is on and whether it grips it; the clear screen and how to go on.
std::string ScreenSummary(const PuzzleState& state);

// The whole board in play, row by row from the top, each cell by what holds it, then the cursor.
std::string WholeBoard(const PuzzleState& state);

// After a slide was taken back (the record as it was before that slide): which piece went back
// and where it stands now; when `before` and `after` hold the same board, that there was nothing
// to take back.
std::string TakeBackAnnouncement(const PuzzleState& before, const PuzzleState& after);

// The window's keys, which the game itself never sees: the scale chosen with Ctrl+Plus, Ctrl+Minus
// or Ctrl+0, and F11's full screen.
std::string ScaleAnnouncement(int scale);
std::string FullScreenAnnouncement(bool on);
