#include "game/screens/screens.h"
namespace quarlton {
void HIGHSCORES(Game&) {}
void SAVEGAME(Game&) {}
void RESTOREGAME(Game&) {}
}  // namespace quarlton
