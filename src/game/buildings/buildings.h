#pragma once

#include "game/globals.h"

namespace quarlton {

// The help page and the town's buildings.
void SHOWHELP(Game& g);
void ENTERBUILDING(Game& g);

}  // namespace quarlton
