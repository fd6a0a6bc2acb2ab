#include <algorithm>
#include <cmath>

#include "game/mine/mine.h"
#include "game/view/view.h"

namespace quarlton {

namespace {

constexpr float kTopRide = 6;
constexpr float kCageFromStreet = 30;  // fare for leaving the street by stepping
constexpr float kRideToBottom = 40;

void refuse(Game& g, const char* text, float colour) {
    g.sound(SFX_BEEP);
    g.message(text, colour);
}

void hereBeDragons(Game& g) { refuse(g, " Here be  ;Dragons...;", 13); }

bool wide(const Game& g) { return g.P.WIDE != 0; }

void stepLeft(Game& g) {
    g.X = g.X - 1;
    g.FACE = 0;
    if (g.X < 15 && g.OFFX == 8) {
        g.OFFX = 0;
        DRAWVIEW(g);
    }
    if (g.X <= 0) {
        g.X = 1;
        hereBeDragons(g);
    }
}

void stepRight(Game& g) {
    g.FACE = 1;
    // The shaft can only be entered where the cage stands.
    if (g.X > 38 && g.ELEV != g.Y)
        refuse(g, " Heights  ;  Can be  ;Dangerous!;", 12);
    else
        g.X = g.X + 1;
    if (g.X > 28 && g.OFFX == 0) {
        g.OFFX = 8;
        DRAWVIEW(g);
    }
    if (g.X > kShaftColumn) {
        g.X = kShaftColumn;
        hereBeDragons(g);
    }
}

void stepUp(Game& g) {
    if (g.X < kShaftColumn) g.Y = g.Y - 1;
    if (wide(g)) {
        if (g.Y < g.OFFY + 4 && g.OFFY > 0) {
            g.OFFY = std::max(g.OFFY - 10, 0.0f);
            DRAWVIEW(g);
        }
    } else if (g.Y < g.OFFY + 4 && g.OFFY >= 10) {
        g.OFFY = g.OFFY - 10;
        DRAWVIEW(g);
    }
    if (g.X == kShaftColumn && g.ELEV > kStreetRow) {
        g.ELEV = g.ELEV - 1;
        g.Y = g.Y - 1;
        g.M(kShaftColumn, g.ELEV + 1) = TILE_CAGEBOTTOM;
        g.M(kShaftColumn, g.ELEV + 2) = TILE_SHAFT;
        g.M(kShaftColumn, g.ELEV) = TILE_CAGE;
        g.M(kShaftColumn, g.ELEV - 1) = g.ELEV > 5 ? TILE_CAGETOP : TILE_CAGETOPSURFACE;
        DRAWSHAFT(g);
    }
    if (g.Y <= 3) {
        g.Y = kStreetRow;
        refuse(g, "You can't ;fly, Dummy;", 11);
    }
}

void stepDown(Game& g) {
    if (g.X < kShaftColumn) g.Y = g.Y + 1;
    const float bottomOffset = kLastMineRow - static_cast<float>(g.P.VR);
    if (wide(g)) {
        if (g.Y > g.OFFY + static_cast<float>(g.P.VR) - 3 && g.OFFY < bottomOffset) {
            g.OFFY = std::min(g.OFFY + 10, bottomOffset);
            DRAWVIEW(g);
        }
    } else if (g.Y > g.OFFY + 15 && g.OFFY <= 95) {
        g.OFFY = g.OFFY + 10;
        DRAWVIEW(g);
    }
    if (g.X == kShaftColumn && g.ELEV <= g.SHAFT) {
        g.ELEV = g.ELEV + 1;
        g.Y = g.Y + 1;
        g.M(kShaftColumn, g.ELEV) = TILE_CAGE;
        g.M(kShaftColumn, g.ELEV + 1) = TILE_CAGEBOTTOM;
        if (g.Y == 5) {
            g.BANK = g.BANK - kCageFromStreet;
            SHOWSTATUS(g);
        }
        g.M(kShaftColumn, g.ELEV - 2) = g.ELEV > 6 ? TILE_SHAFT : TILE_SKY;
        g.M(kShaftColumn, g.ELEV - 1) = g.ELEV > 5 ? TILE_CAGETOP : TILE_CAGETOPSURFACE;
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
    g.OLDX = g.X;
    g.OLDY = g.Y;
    if (g.K == "4")
        stepLeft(g);
    else if (g.K == "6")
        stepRight(g);
    else if (g.K == "8")
        stepUp(g);
    else if (g.K == "2")
        stepDown(g);
    else
        refuse(g, " Do What? ;", 9);
    MINESTEP(g);
    DRAWFIGURE(g);
}

void RIDEELEVATOR(Game& g) {
    // Take the cage away from where it stands.
    if (g.ELEV > 5) {
        g.M(kShaftColumn, g.ELEV - 1) = TILE_SHAFT;
        g.M(kShaftColumn, g.ELEV) = TILE_SHAFT;
    }
    if (g.ELEV == 4) {
        g.M(kShaftColumn, 3) = TILE_SKY;
        g.M(kShaftColumn, 4) = TILE_SKY;
    }
    if (g.ELEV == 5) {
        g.M(kShaftColumn, 4) = TILE_SKY;
        g.M(kShaftColumn, 5) = TILE_SHAFT;
    }
    g.M(kShaftColumn, g.ELEV + 1) = TILE_SHAFT;

    if (g.K == "T") {
        // Whatever column he is in, the player is lifted to the top of the mine.
        g.M(kShaftColumn, 5) = TILE_CAGETOP;
        g.M(kShaftColumn, 6) = TILE_CAGE;
        g.M(kShaftColumn, 7) = TILE_CAGEBOTTOM;
        g.Y = kTopRide;
        g.OFFY = 0;
        g.ELEV = kTopRide;
    } else if (g.K == "B") {
        g.BANK = g.BANK - kRideToBottom;
        g.ELEV = g.SHAFT;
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
