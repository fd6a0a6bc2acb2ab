#include "game/buildings/buildings.h"
namespace quarlton {
void SHOWHELP(Game&) {}
void ENTERBUILDING(Game&) {}
void STOREVISIT(Game&) {}
}  // namespace quarlton
