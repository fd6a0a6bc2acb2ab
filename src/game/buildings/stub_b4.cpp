#include "game/buildings/buildings.h"
namespace quarlton {
void SALOONVISIT(Game&) {}
void TELLRUMOR(Game&) {}
void WINGAME(Game&) {}
}  // namespace quarlton
