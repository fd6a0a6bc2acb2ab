#pragma once

#include "game/globals.h"

namespace quarlton {

// The help page and the town's buildings.
void SHOWHELP(Game& g);
void ENTERBUILDING(Game& g);
void STOREVISIT(Game& g);
void BANKVISIT(Game& g);
void HOSPITALVISIT(Game& g);
void SALOONVISIT(Game& g);
void TELLRUMOR(Game& g);
void WINGAME(Game& g);

}  // namespace quarlton
