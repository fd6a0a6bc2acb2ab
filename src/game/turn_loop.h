#pragma once

#include "game/globals.h"

namespace quarlton {

// Reads one key into K: upper-cased, the arrows as "4", "6", "8", "2" and
// any other two-byte key as "*".
void GETKEY(Game& g);
// The player's state when a game starts, set in this order.
void setStartingValues(Game& g);
// Start-up: from finding the data folder to the first figure on the map.
void STARTUP(Game& g);
// Turns until the key is "X", then the end of the game.
void TURNLOOP(Game& g);
// The whole program after the platform is bound: start-up and the turn loop.
void RUNGAME(Game& g);

}  // namespace quarlton
