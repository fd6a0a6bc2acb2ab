#include "game/mine/mine.h"
#include "game/view/view.h"
namespace quarlton {
void READSURFACE(Game&) {}
void MAKEMINE(Game&) {}
void MINESTEP(Game&) {}
void GENCELL(Game&) {}
void DIGCELL(Game&) {}
void PLAYSFX(Game&) {}
void MOVESTEP(Game&) {}
void RIDEELEVATOR(Game&) {}
}  // namespace quarlton
