#include "game/screens/screens.h"

#include "platform/fault.h"
#include "platform/sprites.h"

namespace quarlton {

// The title page, the end screens, the score table and the saved game are
// not built yet. The title only loads the sprite library; the end of a game
// ends the program; save and restore do nothing.
void SHOWTITLE(Game& g) { LOADSPRITES(g.P); }
void ENDGAME(Game&) { throw ProgramEnd{0}; }
void SAVEGAME(Game&) {}
void RESTOREGAME(Game&) {}

}  // namespace quarlton
