#include <cmath>

#include "game/data.h"
#include "game/mine/mine.h"
#include "platform/random_time.h"

namespace quarlton {

namespace {
constexpr int kSurfaceRowCount = 5;
constexpr int kMapColumns = 40;
}  // namespace

void READSURFACE(Game& g) {
    size_t next = 0;
    for (int row = 1; row <= kSurfaceRowCount; ++row)
        for (int column = 1; column <= kMapColumns; ++column)
            g.M(column, row) = kSurfaceRows[next++];
}

void MAKEMINE(Game& g) {
    for (int row = kFirstMineRow; row <= kLastMineRow; ++row) {
        for (int column = 1; column < kShaftColumn; ++column) {
            // Rubble is three times as likely as dark rock; nothing starts lit.
            int tile = static_cast<int>(std::floor(QRND(g.P) * 4)) + TILE_RUBBLE1;
            if (tile == TILE_SEEN)
                tile = static_cast<int>(std::floor(QRND(g.P) * 2)) + TILE_RUBBLE1;
            g.M(column, row) = static_cast<int16_t>(tile);
        }
        g.M(kShaftColumn, row) = TILE_SHAFT;
    }
    // The cage waits at the street.
    g.M(kShaftColumn, 3) = TILE_CAGETOPSURFACE;
    g.M(kShaftColumn, 4) = TILE_CAGE;
    g.M(kShaftColumn, 5) = TILE_CAGEBOTTOM;
    g.M(1, kLastMineRow) = TILE_CREDIT;
}

}  // namespace quarlton
