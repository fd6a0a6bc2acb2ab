#include <cstdint>
#include <optional>

#include "game/mine/area.h"
#include "game/mine/mine.h"
#include "game/turn_loop.h"
#include "game/view/view.h"

namespace quarlton {

namespace {

constexpr float kPrice = 150;
constexpr float kPriceWithPump = 50;

// The tile that the pump or the drill clears, and what clearing one costs.
struct Work {
    int16_t tile;
    float price;
};

// The work that K asks for; nothing when the tool for it is missing.
std::optional<Work> chooseWork(Game& g) {
    if (g.K == "P") {
        // The pump only makes it cheaper: the water still goes out by bucket.
        if (g.INV[SLOT_BUCKET] < 1) {
            g.message(" You need ; a bucket.;", 15);
            return std::nullopt;
        }
        return Work{TILE_WATER, g.INV[SLOT_PUMP] > 0 ? kPriceWithPump : kPrice};
    }
    if (g.INV[SLOT_DRILL] < 1) {
        g.message(" You have ; no drill.;", 15);
        return std::nullopt;
    }
    return Work{TILE_GRANITE, kPrice};
}

void work(Game& g, const Work& job, float column, float row) {
    if (g.M(column, row) != job.tile) return;
    g.M(column, row) = TILE_TUNNEL;
    g.BANK -= job.price;
    redrawCell(g, column, row);
}

}  // namespace

void PUMPDRILL(Game& g) {
    if (g.Y < kFirstMineRow || g.X == kShaftColumn) {
        g.message("Not Here! ;", 15);
        return;
    }
    const std::optional<Work> job = chooseWork(g);
    if (!job) return;
    g.message("Press the ;direction?;", 9);
    // The key stays in K for the rest of the turn.
    GETKEY(g);
    if (g.K == "4")
        work(g, *job, g.X - 1, g.Y);
    else if (g.K == "6")
        work(g, *job, g.X + 1, g.Y);
    else if (g.K == "8")
        work(g, *job, g.X, g.Y - 1);
    else if (g.K == "2")
        work(g, *job, g.X, g.Y + 1);
    else
        g.sound(SFX_BEEP);
    SHOWSTATUS(g);
}

}  // namespace quarlton
