#pragma once

#include "game/globals.h"

namespace quarlton {

// What an unexplored cell turns out to be for a band value: the higher the
// band, the harder and poorer the rock.
Tile tileForBand(float band);

// The band value of the cell at CC, RR, drawn after reseeding from the clock
// and the cell. The player's position, not the cell's, weighs in.
float drawBand(Game& g);

}  // namespace quarlton
