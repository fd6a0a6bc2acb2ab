#include <cmath>

#include "game/mine/band_table.h"
#include "game/mine/mine.h"
#include "game/view/view.h"
#include "platform/random_time.h"

namespace quarlton {

namespace {

struct Band {
    float above;  // the band value must exceed this
    Tile tile;
};

// Tested top-down; the first row whose threshold the band value passes wins.
// Band values are whole, so "above -1" is "at least 0", and so on.
constexpr Band kBands[] = {
    {810, TILE_SANDSTONE}, {570, TILE_GRANITE}, {400, TILE_VOLCANIC}, {300, TILE_CAVEIN},
    {240, TILE_SPRING},    {70, TILE_SILVER},   {30, TILE_GOLD},      {2, TILE_PLATINUM},
    {-1, TILE_EQUIPMENT},  {-3, TILE_DIAMOND},  {-5, TILE_PUMP},
};

// A random whole number 1-100, for a percent chance.
float percentDraw(Game& g) { return static_cast<float>(std::floor(QRND(g.P) * 100) + 1); }

bool unexplored(int16_t tile) { return tile == TILE_DARK || tile == TILE_SEEN; }

}  // namespace

Tile tileForBand(float band) {
    for (const Band& row : kBands)
        if (band > row.above) return row.tile;
    return TILE_WATER;
}

float drawBand(Game& g) {
    // The clock and the cell together: a cell looked at twice in the same
    // second turns out the same.
    QRANDOMIZE(g.P, secondsField(QTIME(g.P)) + g.CC + g.RR);
    // Deeper and further from the shaft, the band value falls towards water.
    return static_cast<float>(std::floor(QRND(g.P) * 1040) + 1 - (40 - g.X) - g.Y);
}

void GENCELL(Game& g) {
    g.M(g.CC, g.RR) = tileForBand(drawBand(g));
    DRAWCELL(g);
    if (g.CC == g.X && g.RR == g.Y) DIGCELL(g);
}

void MINESTEP(Game& g) {
    if (g.Y < 5 || g.X == kShaftColumn) return;
    if (unexplored(g.M(g.X, g.Y))) {
        g.CC = g.X;
        g.RR = g.Y;
        GENCELL(g);
    } else {
        DIGCELL(g);
    }
    if (g.stepBlocked) {
        g.X = g.OLDX;
        g.Y = g.OLDY;
        return;
    }
    // The player's light reveals the rock around him and now and then shows
    // what a revealed cell holds. CC and RR are the loop counters.
    const float lastColumn = g.X + 1, lastRow = g.Y + 1;
    for (g.CC = g.X - 1; g.CC <= lastColumn; g.CC += 1) {
        for (g.RR = g.Y - 1; g.RR <= lastRow; g.RR += 1) {
            if (g.M(g.CC, g.RR) == TILE_SEEN) {
                if (percentDraw(g) <= g.LIGHT / 10.0f) GENCELL(g);
            }
            if (g.M(g.CC, g.RR) == TILE_DARK) {
                if (percentDraw(g) <= g.LIGHT) {
                    g.M(g.CC, g.RR) = TILE_SEEN;
                    DRAWCELL(g);
                }
            }
        }
    }
}

}  // namespace quarlton
