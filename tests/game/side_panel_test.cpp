#include <gtest/gtest.h>

#include "game/globals.h"
#include "game/view/view.h"
#include "platform/headless_backend.h"
#include "platform/layout.h"
#include "screen_probe.h"

namespace quarlton {
namespace {

using testing::allPixels;
using testing::noPixels;
using testing::showsText;
using testing::solidSprite;

struct PanelGame {
    explicit PanelGame(int16_t wide) { GFXINIT(g.P, wide); }
    HeadlessBackend backend;
    Game g{backend};
};

struct HealthCase {
    float health;
    const char* value;
    int colour;
};

class SidePanelHealth : public ::testing::TestWithParam<HealthCase> {};

TEST_P(SidePanelHealth, LabelAndValueTurnRedAtTwentyAndBelow) {
    const HealthCase& c = GetParam();
    PanelGame pg(-1);
    pg.g.HEALTH = c.health;
    SHOWSTATUS(pg.g);
    EXPECT_TRUE(showsText(pg.g.P.canvas, 6, 98, "Health %", c.colour));
    EXPECT_TRUE(showsText(pg.g.P.canvas, 7, 98, c.value, c.colour));
    EXPECT_FALSE(showsText(pg.g.P.canvas, 6, 98, "Health %", c.colour == 9 ? 12 : 9));
}

INSTANTIATE_TEST_SUITE_P(Limits, SidePanelHealth,
                         ::testing::Values(HealthCase{21, " 21 ", 9}, HealthCase{20, " 20 ", 12},
                                           HealthCase{-3, "-3 ", 12}));

TEST(SidePanel, RowsColoursAndMoney) {
    PanelGame pg(-1);
    Game& g = pg.g;
    g.PT = 12;
    g.AU = 3.5f;
    g.AG = 0;
    g.HEALTH = 100;
    g.BANK = 1500;
    SHOWSTATUS(g);
    const Canvas& cv = g.P.canvas;
    EXPECT_TRUE(showsText(cv, 2, 98, "PT:  12 ", 8));
    EXPECT_TRUE(showsText(cv, 3, 98, "AU:  3.5 ", 14));
    EXPECT_TRUE(showsText(cv, 4, 98, "AG:  0 ", 15));
    EXPECT_TRUE(showsText(cv, 9, 98, "Bank Accnt", 10));
    EXPECT_TRUE(showsText(cv, 10, 98, "$ 1,500.00", 10));
    EXPECT_TRUE(showsText(cv, 12, 98, "Messages", 7));
    EXPECT_TRUE(showsText(cv, 24, 98, "You Have", 9));
}

TEST(SidePanel, ShorterValueLeavesTheOldEndBeside) {
    PanelGame pg(-1);
    pg.g.PT = 123;
    SHOWSTATUS(pg.g);
    pg.g.PT = 0;
    SHOWSTATUS(pg.g);
    EXPECT_TRUE(showsText(pg.g.P.canvas, 2, 98, "PT:  0 3 ", 8));
}

TEST(SidePanel, LongMoneyRunsOnIntoTheNextRowInClassic) {
    PanelGame pg(0);
    pg.g.BANK = 100000;
    SHOWSTATUS(pg.g);
    // Twelve characters from column 70: eleven fill the row, one wraps.
    EXPECT_TRUE(showsText(pg.g.P.canvas, 10, 70, "$%100,000.0", 10));
    EXPECT_TRUE(showsText(pg.g.P.canvas, 11, 1, "0", 10));
}

struct InventoryCase {
    int16_t wide;
    int x, y;
};

class SidePanelInventory : public ::testing::TestWithParam<InventoryCase> {};

TEST_P(SidePanelInventory, DynamiteSlotIsThirdColumnSecondRow) {
    const InventoryCase& c = GetParam();
    PanelGame pg(c.wide);
    Game& g = pg.g;
    g.P.SPRIMG[TILE_DYNAMITE] = solidSprite(13);
    g.INV[SLOT_DYNAMITE] = TILE_DYNAMITE;
    // Drawn at its screen place even while a page view is set.
    SETVIEW(g.P, VIEW_INTERIOR);
    SHOWINVENTORY(g);
    EXPECT_EQ(g.P.VIEWKIND, VIEW_INTERIOR);
    const Canvas& cv = g.P.canvas;
    EXPECT_TRUE(allPixels(cv, c.x, c.y, c.x + 15, c.y + 23, 13));
    EXPECT_TRUE(noPixels(cv, c.x - 1, c.y - 1, c.x - 1, c.y + 24, 13));
    EXPECT_TRUE(noPixels(cv, c.x + 16, c.y - 1, c.x + 16, c.y + 24, 13));
    EXPECT_TRUE(noPixels(cv, c.x, c.y - 1, c.x + 15, c.y - 1, 13));
    EXPECT_TRUE(noPixels(cv, c.x, c.y + 24, c.x + 15, c.y + 24, 13));
}

INSTANTIATE_TEST_SUITE_P(Layouts, SidePanelInventory,
                         ::testing::Values(InventoryCase{-1, 816, 410},
                                           InventoryCase{0, 592, 410}));

TEST(SidePanel, InventoryGridFillsRowByRow) {
    PanelGame pg(-1);
    Game& g = pg.g;
    for (int slot = 1; slot <= 12; ++slot) {
        g.P.SPRIMG[slot + 10] = solidSprite(slot);  // colours 1-12 for slots 1-12
        g.INV[slot] = static_cast<int16_t>(slot + 10);
    }
    SHOWINVENTORY(g);
    for (int slot = 1; slot <= 12; ++slot) {
        const int c = (slot - 1) % 4 + 1, r = (slot - 1) / 4 + 1;
        const int x = 768 + 16 * c, y = 362 + 24 * r;
        EXPECT_TRUE(allPixels(g.P.canvas, x, y, x + 15, y + 23, slot)) << "slot " << slot;
    }
}

}  // namespace
}  // namespace quarlton
