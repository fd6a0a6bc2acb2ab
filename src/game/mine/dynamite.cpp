#include "game/mine/area.h"
#include "game/mine/mine.h"
#include "game/view/view.h"

namespace quarlton {

namespace {

constexpr int kRunPasses = 10;
constexpr float kOuthouseColumn = 3;
constexpr float kBelowOuthouse = 9;

bool refused(Game& g) {
    if (g.INV[SLOT_TORCH] == 0) {
        g.message(" You need ; a torch! ;", 12);
        return true;
    }
    if (g.INV[SLOT_DYNAMITE] == 0) {
        g.message(" You need ; Dynamite!;", 4);
        return true;
    }
    if (g.Y < kFirstMineRow || g.X == kShaftColumn) {
        g.message("Try it in ;the mine! ;", 4);
        return true;
    }
    return false;
}

// One pass of the run from the charge: a step right while the tunnel goes
// on, never into the shaft; the step into the last column is not counted.
void runPass(Game& g) {
    if (g.M(g.X + 1, g.Y) == TILE_TUNNEL) {
        g.FACE = 1;
        g.MNA = g.X + 1;
        g.MNB = kAreaLastColumn;
        MINPAIR(g);
        g.X = g.MNR;
        if (g.X > 28 && g.OFFX == 0) {
            g.OFFX = 8;
            DRAWVIEW(g);
        }
        if (g.X < kAreaLastColumn) g.V290A += 1;
    }
    redrawCell(g, g.X - 1, g.Y);
    DRAWFIGURE(g);
}

void blast(Game& g) {
    g.V2880 = roll(g, 4) + 2;
    const float r = g.V2880;
    fixArea(g, g.OLDX, g.OLDY, r, rowsAbove(g, g.OLDY, r));
    // Rubble is blown clear; water and springs may be blown dry.
    forEachAreaCell(g, [&g](int16_t& cell) {
        bool changed = false;
        if (cell == TILE_RUBBLE1 || cell == TILE_RUBBLE2) {
            cell = TILE_TUNNEL;
            changed = true;
        }
        if (roll(g, 2) + 1 == 1 && (cell == TILE_WATER || cell == TILE_SPRING)) {
            cell = TILE_SEEN;
            changed = true;
        }
        return changed;
    });
}

void harm(Game& g) {
    if (g.V290A <= 4) {
        g.HEALTH -= g.V290A <= 2 ? 50 : 25;
        g.message(" You were ;too close!;", 4);
    } else if (g.V290A <= 6) {
        g.HEALTH = g.HEALTH - roll(g, 15) + 2;
    }
}

}  // namespace

void BLASTDYNAMITE(Game& g) {
    if (refused(g)) return;
    g.M(g.X, g.Y) = TILE_DYNAMITE;
    redrawCell(g, g.X, g.Y);
    g.V290A = 0;
    g.OLDX = g.X;
    g.OLDY = g.Y;
    for (g.V281C = 1; g.V281C <= kRunPasses; g.V281C += 1) runPass(g);
    blast(g);
    harm(g);
    // The outhouse's pit hides the ring.
    const bool pit = g.OLDX == kOuthouseColumn && g.OLDY < kBelowOuthouse;
    g.M(g.OLDX, g.OLDY) = pit ? TILE_RING : TILE_GOLD;
    redrawCell(g, g.OLDX, g.OLDY);
    DRAWFIGURE(g);
    g.INV[SLOT_DYNAMITE] = 0;
    SHOWSTATUS(g);
    SHOWINVENTORY(g);
}

}  // namespace quarlton
