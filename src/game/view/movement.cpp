/*
 * Turns one key into one step of the figure. MOVESTEP erases the figure by redrawing its cell,
 * saves the old position and passes K to one step helper, or refuses the key. It then runs
 * MINESTEP and draws the figure again. The helpers change X, Y and FACE, and redraw the view
 * whenever OFFX or OFFY crosses a threshold. In the shaft column they move the cage (ELEV) tile by
 * tile in the map. RIDEELEVATOR lifts the cage out of the map and rebuilds it at the first mine
 * row or at SHAFT.
 */
#include <algorithm>
#include <cmath>

#include "game/mine/mine.h"
#include "game/view/view.h"

namespace quarlton {

namespace {

constexpr float kCageFromStreet = 30;  // fare for leaving the street by stepping
// RIDEELEVATOR charges this for every ride to the bottom, whatever row the cage leaves from.
constexpr float kRideToBottom = 40;

// The rows around the street: the sky above it, and the row beneath it that
// the shaft passes before the mine begins.
constexpr int kSkyRow = kStreetRow - 1;
constexpr int kUnderStreetRow = kStreetRow + 1;

// The view scrolls ten rows at a time once the figure is in its top or
// bottom three rows.
constexpr float kScrollRows = 10;
// For example, with VR 20 and OFFY 10, stepping down to row 28 passes 10 + 20 - 3 = 27, so the
// view scrolls.
constexpr float kEdgeRows = 3;

void refuse(Game& g, const char* text, float colour) {
    g.sound(SFX_BEEP);
    g.message(text, colour);
}

// Used at the three map edges: left of column 1, right of the shaft and below the last mine row.
void hereBeDragons(Game& g) { refuse(g, " Here be  ;Dragons...;", 13); }

bool wide(const Game& g) { return g.P.WIDE != 0; }

void stepLeft(Game& g) {
    g.X = g.X - 1;
    g.FACE = 0;
    // The view shifts back before X is clamped, so a refused step at column 1 still sees the left
    // columns.
    if (g.X < kShiftLeftBelowColumn && g.OFFX == kShiftedViewOffset) {
        g.OFFX = 0;
        DRAWVIEW(g);
    }
    if (g.X <= 0) {
        g.X = 1;
        hereBeDragons(g);
    }
}

void stepRight(Game& g) {
    // The figure turns right even when the step is refused.
    g.FACE = 1;
    // The shaft can only be entered where the cage stands.
    if (g.X >= kShaftColumn - 1 && g.ELEV != g.Y)
        refuse(g, " Heights  ;  Can be  ;Dangerous!;", 12);
    else
        g.X = g.X + 1;
    // The shift test uses X after the step, so it applies only when the player actually moved.
    if (g.X > kShiftRightAboveColumn && g.OFFX == 0) {
        g.OFFX = kShiftedViewOffset;
        DRAWVIEW(g);
    }
    if (g.X > kShaftColumn) {
        g.X = kShaftColumn;
        hereBeDragons(g);
    }
}

void stepUp(Game& g) {
    // In the shaft column, Y changes only together with the cage, further down.
    if (g.X < kShaftColumn) g.Y = g.Y - 1;
    if (wide(g)) {
        if (g.Y <= g.OFFY + kEdgeRows && g.OFFY > 0) {
            // The wide view stops at offset 0. For example, OFFY 5 and Y 8 give OFFY 0.
            g.OFFY = std::max(g.OFFY - kScrollRows, 0.0f);
            DRAWVIEW(g);
        }
    } else if (g.Y <= g.OFFY + kEdgeRows && g.OFFY >= kScrollRows) {
        g.OFFY = g.OFFY - kScrollRows;
        DRAWVIEW(g);
    }
    // The cage climbs no higher than the street row.
    if (g.X == kShaftColumn && g.ELEV > kStreetRow) {
        g.ELEV = g.ELEV - 1;
        g.Y = g.Y - 1;
        // The old cage row becomes the bottom, and the old bottom becomes open shaft. At the
        // street and at the row under it, the top uses the surface tile.
        g.M(kShaftColumn, g.ELEV + 1) = TILE_CAGEBOTTOM;
        g.M(kShaftColumn, g.ELEV + 2) = TILE_SHAFT;
        g.M(kShaftColumn, g.ELEV) = TILE_CAGE;
        g.M(kShaftColumn, g.ELEV - 1) =
            g.ELEV > kUnderStreetRow ? TILE_CAGETOP : TILE_CAGETOPSURFACE;
        DRAWSHAFT(g);
    }
    if (g.Y <= kSkyRow) {
        // A step into the sky puts the player back on the street.
        g.Y = kStreetRow;
        refuse(g, "You can't ;fly, Dummy;", 11);
    }
}

void stepDown(Game& g) {
    if (g.X < kShaftColumn) g.Y = g.Y + 1;
    const float viewRows = static_cast<float>(g.P.VR);
    // The wide view's lowest offset shows the last mine row on the view's bottom row.
    const float bottomOffset = kLastMineRow - viewRows;
    if (wide(g)) {
        if (g.Y > g.OFFY + viewRows - kEdgeRows && g.OFFY < bottomOffset) {
            g.OFFY = std::min(g.OFFY + kScrollRows, bottomOffset);
            DRAWVIEW(g);
        }
    } else if (g.Y > g.OFFY + viewRows - kEdgeRows && g.OFFY <= 95) {
        g.OFFY = g.OFFY + kScrollRows;
        DRAWVIEW(g);
    }
    // The cage moves down a row whenever ELEV is at most SHAFT.
    if (g.X == kShaftColumn && g.ELEV <= g.SHAFT) {
        g.ELEV = g.ELEV + 1;
        g.Y = g.Y + 1;
        g.M(kShaftColumn, g.ELEV) = TILE_CAGE;
        g.M(kShaftColumn, g.ELEV + 1) = TILE_CAGEBOTTOM;
        // The fare is charged only when the cage leaves the street for the row beneath it.
        if (g.Y == kUnderStreetRow) {
            g.BANK = g.BANK - kCageFromStreet;
            SHOWSTATUS(g);
        }
        // The row the top left becomes open shaft inside the mine, and sky above it.
        g.M(kShaftColumn, g.ELEV - 2) = g.ELEV > kFirstMineRow ? TILE_SHAFT : TILE_SKY;
        g.M(kShaftColumn, g.ELEV - 1) =
            g.ELEV > kUnderStreetRow ? TILE_CAGETOP : TILE_CAGETOPSURFACE;
        DRAWSHAFT(g);
    }
    if (g.Y > kLastMineRow) {
        g.Y = kLastMineRow;
        hereBeDragons(g);
    }
}

}  // namespace

void MOVESTEP(Game& g) {
    // Redrawing the cell under the figure erases it.
    g.CC = g.X;
    g.RR = g.Y;
    DRAWCELL(g);
    // X and Y may change below, so the position before the step is kept here.
    g.OLDX = g.X;
    g.OLDY = g.Y;
    if (g.K == CMD_LEFT)
        stepLeft(g);
    else if (g.K == CMD_RIGHT)
        stepRight(g);
    else if (g.K == CMD_UP)
        stepUp(g);
    else if (g.K == CMD_DOWN)
        stepDown(g);
    else
        refuse(g, " Do What? ;", 9);
    // Runs after every key, including refused ones.
    MINESTEP(g);
    DRAWFIGURE(g);
}

void RIDEELEVATOR(Game& g) {
    // Take the cage away from where it stands.
    if (g.ELEV > kUnderStreetRow) {
        // Below the row under the street, the cage's top and body rows become open shaft. The two
        // cases after this one handle the street and the row under it.
        g.M(kShaftColumn, g.ELEV - 1) = TILE_SHAFT;
        g.M(kShaftColumn, g.ELEV) = TILE_SHAFT;
    }
    if (g.ELEV == kStreetRow) {
        g.M(kShaftColumn, kSkyRow) = TILE_SKY;
        g.M(kShaftColumn, kStreetRow) = TILE_SKY;
    }
    if (g.ELEV == kUnderStreetRow) {
        g.M(kShaftColumn, kStreetRow) = TILE_SKY;
        g.M(kShaftColumn, kUnderStreetRow) = TILE_SHAFT;
    }
    g.M(kShaftColumn, g.ELEV + 1) = TILE_SHAFT;

    if (g.K == CMD_TOP) {
        // Whatever column he is in, the player is lifted to the top of the mine.
        g.M(kShaftColumn, kFirstMineRow - 1) = TILE_CAGETOP;
        g.M(kShaftColumn, kFirstMineRow) = TILE_CAGE;
        g.M(kShaftColumn, kFirstMineRow + 1) = TILE_CAGEBOTTOM;
        g.Y = kFirstMineRow;
        g.OFFY = 0;
        g.ELEV = kFirstMineRow;
    } else if (g.K == CMD_BOTTOM) {
        // The bank is debited before the move.
        g.BANK = g.BANK - kRideToBottom;
        SHOWSTATUS(g);
        g.ELEV = g.SHAFT;
        // The view is set so the cage shows near its top. For example, ELEV 57 gives floor(47 /
        // 10) * 10 = 40.
        g.OFFY = std::floor((g.ELEV - 10) / 10) * 10;
        if (wide(g)) g.OFFY = std::min(g.OFFY, kLastMineRow - static_cast<float>(g.P.VR));
        g.Y = g.ELEV;
        g.M(kShaftColumn, g.ELEV - 1) = TILE_CAGETOP;
        g.M(kShaftColumn, g.ELEV) = TILE_CAGE;
        g.M(kShaftColumn, g.ELEV + 1) = TILE_CAGEBOTTOM;
    }
    DRAWVIEW(g);
    DRAWFIGURE(g);
}

}  // namespace quarlton
