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

struct Area {
    float firstColumn, lastColumn, firstRow, lastRow;
};

// The area of radius r around (cx, cy), from firstRow down.
inline Area fixArea(Game& g, float cx, float cy, float r, float firstRow) {
    Area area{};
    g.MXA = cx - r;
    g.MXB = 0;
    MAXPAIR(g);
    area.firstColumn = g.MXR;
    g.MNA = cx + r;
    g.MNB = kAreaLastColumn;
    MINPAIR(g);
    area.lastColumn = g.MNR;
    area.firstRow = firstRow;
    g.MNA = cy + r;
    g.MNB = kAreaLastRow;
    MINPAIR(g);
    area.lastRow = g.MNR;
    return area;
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
void forEachAreaCell(Game& g, const Area& area, Rule rule) {
    for (float column = area.firstColumn; column <= area.lastColumn; column += 1) {
        for (float row = area.firstRow; row <= area.lastRow; row += 1) {
            if (rule(g.M(column, row))) redrawCell(g, column, row);
        }
    }
}

}  // namespace quarlton
