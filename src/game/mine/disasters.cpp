#include <cmath>

#include "game/mine/area.h"
#include "game/mine/mine.h"
#include "game/view/view.h"

namespace quarlton {

namespace {

// What losing an item costs besides the item: the light it gave and the
// digging it helped with.
void loseItemEffects(Game& g, int slot) {
    switch (slot) {
        case SLOT_SHOVEL:
        case SLOT_PICK:
            g.TOOLS -= 1;
            break;
        case SLOT_LANTERN:
            g.LIGHT -= 20;
            break;
        case SLOT_TORCH:
            g.LIGHT -= 10;
            break;
        case SLOT_EQUIPMENT:
            g.LIGHT -= 20;
            g.TOOLS -= 1;
            break;
        default:
            break;
    }
}

void springFlood(Game& g) {
    const float radius = roll(g, 10) + 1;
    // The water only spreads down from the spring.
    const Area area = fixArea(g, g.X, g.Y, radius, g.Y);
    g.HEALTH -= (roll(g, 3) + 1) * radius;
    // Any slot may be hit; an empty one loses nothing.
    const int slot = static_cast<int>(roll(g, 12)) + 1;
    if (g.INV[slot] > 0) {
        g.message("You lost a;possession;", 15);
        g.INV[slot] = 0;
        SHOWINVENTORY(g);
        loseItemEffects(g, slot);
    }
    forEachAreaCell(g, area, [](int16_t& cell) {
        if (cell != TILE_TUNNEL) return false;
        cell = TILE_WATER;
        return true;
    });
}

// Half of an ore, rounded up.
void loseHalf(Game& g, float& ounces, const char* text) {
    if (ounces <= 0) return;
    g.message(text, 13);
    ounces = std::floor(ounces / 2 + 0.5f);
}

void caveIn(Game& g) {
    const float radius = roll(g, 2) + 1;
    const Area area = fixArea(g, g.X, g.Y, radius, rowsAbove(g, g.Y, radius));
    g.HEALTH -= (roll(g, 9) + 1) * radius;
    // Half the time one ore is hit: 1 platinum, 2 gold, 3 silver.
    const float lostOre = roll(g, 6) + 1;
    if (lostOre == 1) loseHalf(g, g.PT, "Lost some ;Platinum! ;");
    if (lostOre == 2) loseHalf(g, g.AU, "Lost some ;  Gold!   ;");
    if (lostOre == 3) loseHalf(g, g.AG, "Lost some ; Silver!  ;");
    // Each tunnel cell falls in its own way: rubble or fresh rock.
    forEachAreaCell(g, area, [&g](int16_t& cell) {
        if (cell != TILE_TUNNEL) return false;
        cell = static_cast<int16_t>(roll(g, 3) + static_cast<float>(TILE_RUBBLE1));
        return true;
    });
}

}  // namespace

void DISASTER(Game& g) {
    if (g.K == "S") springFlood(g);
    if (g.K == "C") caveIn(g);
}

}  // namespace quarlton
