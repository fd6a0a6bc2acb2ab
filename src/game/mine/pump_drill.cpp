#include "game/mine/area.h"
#include "game/mine/mine.h"
#include "game/turn_loop.h"
#include "game/view/view.h"

namespace quarlton {

namespace {

constexpr float kPrice = 150;
constexpr float kPriceWithPump = 50;

// Chooses the tile to clear (V29DC) and its price (V29E0); false when the
// tool for it is missing.
bool chooseWork(Game& g) {
    if (g.K == "P") {
        g.V29DC = TILE_WATER;
        g.V29E0 = kPrice;
        if (g.INV[SLOT_PUMP] > 0) g.V29E0 = kPriceWithPump;
        // The pump only makes it cheaper: the water still goes out by bucket.
        if (g.INV[SLOT_BUCKET] < 1) {
            g.message(" You need ; a bucket.;", 15);
            return false;
        }
        return true;
    }
    g.V29DC = TILE_GRANITE;
    g.V29E0 = kPrice;
    if (g.INV[SLOT_DRILL] < 1) {
        g.message(" You have ; no drill.;", 15);
        return false;
    }
    return true;
}

void work(Game& g, float column, float row) {
    if (g.M(column, row) != g.V29DC) return;
    g.M(column, row) = TILE_TUNNEL;
    g.BANK -= g.V29E0;
    redrawCell(g, column, row);
}

}  // namespace

void PUMPDRILL(Game& g) {
    if (g.Y < kFirstMineRow || g.X == kShaftColumn) {
        g.message("Not Here! ;", 15);
        return;
    }
    if (!chooseWork(g)) return;
    g.message("Press the ;direction?;", 9);
    // The key stays in K for the rest of the turn.
    GETKEY(g);
    if (g.K == "4")
        work(g, g.X - 1, g.Y);
    else if (g.K == "6")
        work(g, g.X + 1, g.Y);
    else if (g.K == "8")
        work(g, g.X, g.Y - 1);
    else if (g.K == "2")
        work(g, g.X, g.Y + 1);
    else
        g.sound(SFX_BEEP);
    SHOWSTATUS(g);
}

}  // namespace quarlton
