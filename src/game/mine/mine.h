#pragma once

#include "game/globals.h"

namespace quarlton {

// The map, the mine's generation and digging, and the sound effects.
void READSURFACE(Game& g);
void MAKEMINE(Game& g);
void MINESTEP(Game& g);
void GENCELL(Game& g);
void DIGCELL(Game& g);
void PLAYSFX(Game& g);

// Disasters, dynamite, pump and drill.
void DISASTER(Game& g);
void BLASTDYNAMITE(Game& g);
void PUMPDRILL(Game& g);

}  // namespace quarlton
