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
// on, never into the shaft. True when the step counts towards his distance
// from the blast; the step into the last column does not.
bool runPass(Game& g) {
    bool counted = false;
    if (g.M(g.X + 1, g.Y) == TILE_TUNNEL) {
        g.FACE = 1;
        g.MNA = g.X + 1;
        g.MNB = kAreaLastColumn;
        MINPAIR(g);
        g.X = g.MNR;
        if (g.X > kShiftRightAboveColumn && g.OFFX == 0) {
            g.OFFX = kShiftedViewOffset;
            DRAWVIEW(g);
        }
        counted = g.X < kAreaLastColumn;
    }
    redrawCell(g, g.X - 1, g.Y);
    DRAWFIGURE(g);
    return counted;
}

void blast(Game& g) {
    const float radius = roll(g, 4) + 2;
    const Area area = fixArea(g, g.OLDX, g.OLDY, radius, rowsAbove(g, g.OLDY, radius));
    // Rubble is blown clear; water and springs may be blown dry.
    forEachAreaCell(g, area, [&g](int16_t& cell) {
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

// The fewer steps he got away from the charge, the more the blast hurts.
void harm(Game& g, int stepsAway) {
    if (stepsAway <= 4) {
        g.HEALTH -= stepsAway <= 2 ? 50 : 25;
        g.message(" You were ;too close!;", 4);
    } else if (stepsAway <= 6) {
        g.HEALTH = g.HEALTH - roll(g, 15) + 2;
    }
}

}  // namespace

void BLASTDYNAMITE(Game& g) {
    if (refused(g)) return;
    g.M(g.X, g.Y) = TILE_DYNAMITE;
    redrawCell(g, g.X, g.Y);
    int stepsAway = 0;
    g.OLDX = g.X;
    g.OLDY = g.Y;
    for (int pass = 1; pass <= kRunPasses; ++pass)
        if (runPass(g)) ++stepsAway;
    blast(g);
    harm(g, stepsAway);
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
