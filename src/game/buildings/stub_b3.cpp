#include "game/buildings/buildings.h"
namespace quarlton {
void BANKVISIT(Game&) {}
void HOSPITALVISIT(Game&) {}
}  // namespace quarlton
