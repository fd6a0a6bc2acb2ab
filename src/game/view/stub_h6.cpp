/*
 * Gives thirteen view and pair routines empty bodies that ignore the game, so every call leaves
 * the screen and the state unchanged.
 */
#include "game/view/view.h"
namespace quarlton {
void MAKEFIGURES(Game&) {}
void DRAWFRAME(Game&) {}
void SHOWSTATUS(Game&) {}
void SHOWINVENTORY(Game&) {}
void DRAWVIEW(Game&) {}
void DRAWCELL(Game&) {}
void DRAWSHAFT(Game&) {}
void DRAWFIGURE(Game&) {}
void SHOWMESSAGE(Game&) {}
void DRAWMESSAGES(Game&) {}
void OPENINTERIOR(Game&) {}
void MAXPAIR(Game&) {}
void MINPAIR(Game&) {}
}  // namespace quarlton
