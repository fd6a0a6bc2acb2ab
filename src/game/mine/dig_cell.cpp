#include <cmath>

#include "game/mine/mine.h"
#include "game/view/view.h"
#include "platform/random_time.h"

namespace quarlton {

namespace {

// Ore found in a cell: floor(QRND * spread) + least ounces.
float ounces(Game& g, int spread, int least) {
    return static_cast<float>(std::floor(QRND(g.P) * spread) + least);
}

void block(Game& g) { g.stepBlocked = true; }

// Digs out the player's cell; the work factor it returns prices the digging.
float dig(Game& g, float workFactor) {
    g.M(g.X, g.Y) = TILE_TUNNEL;
    return workFactor;
}

float findItem(Game& g, const char* text, float colour, Slot slot, Tile item) {
    g.message(text, colour);
    g.INV[slot] = item;
    g.sound(SFX_TREASURE);
    SHOWINVENTORY(g);
    return dig(g, 1);
}

}  // namespace

void DIGCELL(Game& g) {
    g.stepBlocked = false;
    float workFactor = 0;
    g.CC = g.X;
    g.RR = g.Y;
    switch (g.M(g.X, g.Y)) {
        case TILE_TUNNEL:
            return;  // walking a dug tunnel is free
        case TILE_EQUIPMENT:
            g.LIGHT += 20;
            g.TOOLS += 1;
            g.INV[SLOT_EQUIPMENT] = TILE_EQUIPMENT;
            SHOWINVENTORY(g);
            workFactor = dig(g, 7);
            break;
        case TILE_RUBBLE1:
        case TILE_RUBBLE2:
            g.sound(SFX_DIG);
            workFactor = dig(g, 1);
            break;
        case TILE_GRANITE:
            g.sound(SFX_GRANITE);
            g.message("Granite is; too hard ; to dig!  ;", 7);
            block(g);
            break;
        case TILE_CRUST:
            g.sound(SFX_BEEP);
            g.message(" Try the  ; Elevator ;", 10);
            block(g);
            break;
        case TILE_SPRING:
            g.sound(SFX_SPRING);
            g.message(" You have ; found a  ; Spring!  ;", 3);
            g.K = "S";
            DISASTER(g);
            block(g);
            break;
        case TILE_WATER:
            g.sound(SFX_BEEP);
            g.HEALTH -= 2;
            g.message("You don't ;have gills;", 1);
            block(g);
            break;
        case TILE_SILVER:
            g.message(" You found;streaks of; Silver!! ;", 15);
            g.sound(SFX_ORE);
            g.AG += ounces(g, 8, 1);
            workFactor = dig(g, 1);
            break;
        case TILE_GOLD:
            g.message("You found ;nuggets of;  Gold!!  ;", 14);
            g.sound(SFX_ORE);
            g.AU += ounces(g, 7, 2);
            workFactor = dig(g, 2.5f);
            break;
        case TILE_PLATINUM:
            g.message("You found ;traces of ;Platinum!!;", 8);
            g.sound(SFX_ORE);
            g.PT += ounces(g, 6, 1);
            workFactor = dig(g, 5);
            break;
        case TILE_CAVEIN:
            g.sound(SFX_CAVEIN);
            g.message(" The mine ;is caving ;in on you!;", 12);
            g.K = "C";
            DISASTER(g);
            block(g);
            break;
        case TILE_SANDSTONE:
            g.message("Sandstone ;   Easy   ; Digging. ;", 12);
            g.sound(SFX_DIG);
            workFactor = dig(g, 0.5f);
            break;
        case TILE_VOLCANIC:
            g.message("Volcanic  ;  Tough   ; Digging. ;", 7);
            g.sound(SFX_DIG);
            workFactor = dig(g, 1.5f);
            break;
        case TILE_PUMP:
            workFactor = findItem(g, "You have a;water pump;", 1, SLOT_PUMP, TILE_PUMP);
            break;
        case TILE_DIAMOND:
            workFactor = findItem(g, "You have a; diamond! ;", 15, SLOT_DIAMOND, TILE_DIAMOND);
            break;
        case TILE_RING:
            workFactor = findItem(g, "Congrats! ;You have  ;the ring! ;", 3, SLOT_RING, TILE_RING);
            break;
        case TILE_CREDIT:
            // The makers' tile stays where it is and is dug again at every visit.
            g.message(" Quarlton ; made by  ;its team. ;", 3);
            g.sound(SFX_TREASURE);
            workFactor = 1;
            break;
        default:
            break;
    }
    // Without any digging aid the work takes twice as long.
    if (g.TOOLS == 0) workFactor = workFactor * 2;
    g.BANK = noOverflow(g.BANK - (10 - g.TOOLS) * workFactor);
    SHOWSTATUS(g);
}

}  // namespace quarlton
