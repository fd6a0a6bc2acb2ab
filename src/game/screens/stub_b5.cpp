#include "game/screens/screens.h"
#include "platform/fault.h"
#include "platform/sprites.h"
namespace quarlton {
void SHOWTITLE(Game& g) { LOADSPRITES(g.P); }
void DRAWTITLE(Game&) {}
void ENDGAME(Game&) { throw ProgramEnd{0}; }
void TOMBSTONE(Game&) { throw ProgramEnd{0}; }
}  // namespace quarlton
