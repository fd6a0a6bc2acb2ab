#pragma once

#include "game/globals.h"

namespace quarlton {

// Reads one key into K: upper-cased, the arrows as "4", "6", "8", "2" and
// any other two-byte key as "*".
void GETKEY(Game& g);
// Steps 2-14 of start-up: from opening the screen to the first figure.
void STARTUP(Game& g);
// One turn for the key in K... the whole loop until "X", then the end.
void TURNLOOP(Game& g);
// The whole program after the platform is bound: start-up and the turn loop.
void RUNGAME(Game& g);

}  // namespace quarlton
