#pragma once

#include "game/globals.h"

namespace quarlton {

// What an unexplored cell turns out to be for a band value: the higher the
// band, the harder and poorer the rock.
Tile tileForBand(float band);

}  // namespace quarlton
