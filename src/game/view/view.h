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

// Movement, scrolling and the elevator.
void MOVESTEP(Game& g);
void RIDEELEVATOR(Game& g);

}  // namespace quarlton
