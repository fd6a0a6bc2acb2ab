#pragma once

#include "game/globals.h"

namespace quarlton {

// The play screen: frame, side panel, message box, map field and figure.
void MAKEFIGURES(Game& g);
void DRAWFRAME(Game& g);
void SHOWSTATUS(Game& g);
void SHOWINVENTORY(Game& g);
void DRAWVIEW(Game& g);
void DRAWCELL(Game& g);
void DRAWSHAFT(Game& g);
void DRAWFIGURE(Game& g);
void SHOWMESSAGE(Game& g);
void DRAWMESSAGES(Game& g);
void OPENINTERIOR(Game& g);

// The classic view shows 32 of the map's 40 columns: the left ones (OFFX 0)
// or the right ones (OFFX kShiftedViewOffset). Walking left of column 15
// shifts it back left, walking right past column 28 shifts it right.
inline constexpr float kShiftedViewOffset = 8;
inline constexpr float kShiftLeftBelowColumn = 15;
inline constexpr float kShiftRightAboveColumn = 28;

// Movement, scrolling and the elevator.
void MOVESTEP(Game& g);
void RIDEELEVATOR(Game& g);

}  // namespace quarlton
