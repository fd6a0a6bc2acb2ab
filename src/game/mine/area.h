#pragma once

#include <cmath>

#include "game/globals.h"
#include "game/view/view.h"
#include "platform/random_time.h"

namespace quarlton {

// Areas of a flood, a cave-in or a blast: a square of radius r around a
// centre, kept inside the mine (columns 0-39, down to row 118) so that it
// never reaches the shaft or the street.
inline constexpr float kAreaLastColumn = kShaftColumn - 1;
inline constexpr float kAreaLastRow = kLastMineRow;
inline constexpr float kAreaTopRow = kFirstMineRow;

// Sets the area's columns V28D6-V28DE and rows V28E2-V28EA.
inline void fixArea(Game& g, float cx, float cy, float r, float firstRow) {
    g.MXA = cx - r;
    g.MXB = 0;
    MAXPAIR(g);
    g.V28D6 = g.MXR;
    g.MNA = cx + r;
    g.MNB = kAreaLastColumn;
    MINPAIR(g);
    g.V28DE = g.MNR;
    g.V28E2 = firstRow;
    g.MNA = cy + r;
    g.MNB = kAreaLastRow;
    MINPAIR(g);
    g.V28EA = g.MNR;
}

// The first row of an area that reaches r rows above its centre.
inline float rowsAbove(Game& g, float cy, float r) {
    g.MXA = cy - r;
    g.MXB = kAreaTopRow;
    MAXPAIR(g);
    return g.MXR;
}

// floor(n x QRND): one fresh draw.
inline float roll(Game& g, int n) { return static_cast<float>(std::floor(n * QRND(g.P))); }

inline void redrawCell(Game& g, float column, float row) {
    g.CC = column;
    g.RR = row;
    DRAWCELL(g);
}

// Visits the area column by column, each column from the top; the rule
// gets the cell and returns true when it changed it, which is then redrawn.
template <typename Rule>
void forEachAreaCell(Game& g, Rule rule) {
    for (g.V281C = g.V28D6; g.V281C <= g.V28DE; g.V281C += 1) {
        for (g.V283C = g.V28E2; g.V283C <= g.V28EA; g.V283C += 1) {
            if (rule(g.M(g.V281C, g.V283C))) redrawCell(g, g.V281C, g.V283C);
        }
    }
}

}  // namespace quarlton
