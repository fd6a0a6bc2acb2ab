/*
 * Drives the general store through a visit like the one the street starts: each test queues keys,
 * opens the interior and runs STOREVISIT until the visit ends on "X". Afterwards it checks the
 * bank, inventory, light and timers, the message box and what was drawn. The parameterized cases
 * each buy one item from a starting balance of 1500. The other tests cover buying everything at
 * once, refusing a held item, adding to timers, charging below zero, the shaft's limit, ignored
 * keys, and the page layout with its menu entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/buildings/buildings.h"
#include "platform/text_screen.h"
#include "screen_probe.h"
#include "town_fixture.h"

namespace quarlton {
namespace {

using testing::allPixels;
using testing::runUntilEnd;
using testing::showsText;
using testing::solidSprite;

class Store : public testing::TownFixture {
protected:
    // A visit as the street starts it: the page open, keys until "X".
    void shop(std::initializer_list<std::string> list) {
        // Keys are queued before the interior opens, so the visit reads them in order; the last
        // one should be "X" so that the visit leaves.
        keys(list);
        OPENINTERIOR(g);
        runUntilEnd([&] { STOREVISIT(g); });
    }
};

// One item's expected result: its tile in its slot, the price taken from 1500, the message lines
// joined by ";" in one colour, and the tools, light and timer values afterwards.
struct Purchase {
    const char* key;  // as typed
    int slot;
    int16_t value;
    float price;
    const char* message;
    float colour;
    float tools, light, lanternT, torchT;
};

class StorePurchase : public Store, public ::testing::WithParamInterface<Purchase> {};

TEST_P(StorePurchase, FillsTheSlotChargesAndAppliesTheEffect) {
    const Purchase& c = GetParam();
    shop({c.key, "X"});
    // Only the bought slot may change; the other eleven slots stay empty.
    for (int slot = 1; slot <= 12; ++slot) EXPECT_EQ(g.INV[slot], slot == c.slot ? c.value : 0);
    EXPECT_EQ(g.BANK, 1500 - c.price);
    EXPECT_TRUE(lastMessage(c.message, c.colour));
    EXPECT_EQ(g.TOOLS, c.tools);
    EXPECT_EQ(g.LIGHT, c.light);
    EXPECT_EQ(g.LANTERNT, c.lanternT);
    EXPECT_EQ(g.TORCHT, c.torchT);
    EXPECT_EQ(g.K, "X");
    // The next pass showed the new balance before the "X" was read.
    EXPECT_TRUE(showsText(g.P.canvas, 10, g.P.HX, moneyPicture(1500 - c.price), 10));
}

// Timers start at -1, so the lantern's 2000 gives 1999 and the torch's 1500 gives 1499; the
// lower-case "c" and "g" show that either case is accepted.
INSTANTIATE_TEST_SUITE_P(
    Stock, StorePurchase,
    ::testing::Values(
        Purchase{"A", SLOT_SHOVEL, TILE_SHOVEL, 100, "The finest;of shovels;", 7, 1, 0, -1, -1},
        Purchase{"B", SLOT_PICK, TILE_PICK, 150, "A perfect ;pick, sir.;", 8, 1, 0, -1, -1},
        Purchase{"c", SLOT_DRILL, TILE_DRILL, 250, "A durable ;drill, sir;", 7, 0, 0, -1, -1},
        Purchase{"D", SLOT_LANTERN, TILE_LANTERN, 300, "A Vizered ;lantern.  ;", 2, 0, 20, 1999,
                 -1},
        Purchase{"E", SLOT_BUCKET, TILE_BUCKET, 200, "A bucket  ;for water.;", 9, 0, 0, -1, -1},
        Purchase{"F", SLOT_TORCH, TILE_TORCH, 100, "Be careful;with fire.;", 14, 0, 10, -1, 1499},
        Purchase{"g", SLOT_DYNAMITE, TILE_DYNAMITE, 300, "Not a toy.;Dynamite! ;", 4, 0, 0, -1,
                 -1}));

// 100 + 150 + 250 + 300 + 200 + 100 + 300 is 1400, leaving 100; shovel and pick give two tools,
// lantern and torch give 20 + 10 light, and each slot ends holding the tile numbered two above it.
TEST_F(Store, AllSevenItemsInOneVisit) {
    shop({"A", "B", "C", "D", "E", "F", "G", "X"});
    EXPECT_EQ(g.BANK, 100);
    EXPECT_EQ(g.TOOLS, 2);
    EXPECT_EQ(g.LIGHT, 30);
    for (int slot = SLOT_SHOVEL; slot <= SLOT_DYNAMITE; ++slot) EXPECT_EQ(g.INV[slot], slot + 2);
}

// A lower-case key for a held item still reaches the refusal, which leaves bank and tools
// unchanged and shows its message in colour 7.
TEST_F(Store, AnItemHeldIsRefusedAndCostsNothing) {
    g.INV[SLOT_SHOVEL] = TILE_SHOVEL;
    g.TOOLS = 1;
    shop({"a", "X"});
    EXPECT_EQ(g.BANK, 1500);
    EXPECT_EQ(g.TOOLS, 1);
    EXPECT_EQ(messageBox(), "You have  ;it already;");
    EXPECT_EQ(g.MSGC[10], 7);
}

// The torch adds 1500 to the 5 left (1505) even though its slot was empty; the held lantern is
// refused, so only the torch's 10 light and $100 count.
TEST_F(Store, TimersAreIncreasedNotSet) {
    // The torch was lost in a flood with 5 turns left; the lantern is still lit.
    g.TORCHT = 5;
    g.LANTERNT = 10;
    g.INV[SLOT_LANTERN] = TILE_LANTERN;
    g.LIGHT = 20;
    shop({"F", "D", "X"});
    EXPECT_EQ(g.TORCHT, 1505);
    EXPECT_EQ(g.INV[SLOT_TORCH], TILE_TORCH);
    EXPECT_EQ(g.LANTERNT, 10);  // refused
    EXPECT_EQ(g.LIGHT, 30);
    EXPECT_EQ(g.BANK, 1400);
}

// There is no balance check: 50 - 300 leaves -250 and the lantern is still handed over.
TEST_F(Store, ThePriceIsTakenWhateverTheBalance) {
    g.BANK = 50;
    shop({"D", "X"});
    EXPECT_EQ(g.BANK, -250);
    EXPECT_EQ(g.INV[SLOT_LANTERN], TILE_LANTERN);
}

// Each "V" adds 10 rows (60 ft) for $100 while the shaft is below 110: nine presses take it from
// 20 to 110 for $900, the tenth is ignored without a message, and the depth line shows 110 × 6 =
// 660 ft.
TEST_F(Store, TheShaftGrowsTo110RowsAndNoFurther) {
    shop({"V", "v", "V", "V", "V", "V", "V", "V", "V", "V", "X"});
    EXPECT_EQ(g.SHAFT, 110);
    EXPECT_EQ(g.BANK, 600);
    EXPECT_EQ(messageBox(), "");
    EXPECT_TRUE(showsText(g.P.canvas, 14, 5 + g.P.IXC,
                          "Your Elevator depth is 660 ft. Press V to buy 60 ft. for $100", 15));
}

// Letters, digits, symbols, an arrow and a space outside the menu change nothing.
TEST_F(Store, OtherKeysDoNothing) {
    shop({"Z", "5", "*", "Q", "H", kKeyLeft, " ", "X"});
    EXPECT_EQ(g.BANK, 1500);
    EXPECT_EQ(g.SHAFT, 20);
    EXPECT_EQ(g.INV, (std::array<int16_t, 13>{}));
    EXPECT_EQ(messageBox(), "");
}

// Reads the menu at the first key request, then checks the framed title, the text lines, the
// prices and two item sprites on the page.
TEST_F(Store, PageAndMenu) {
    g.P.SPRIMG[TILE_SHOVEL] = solidSprite(12);
    g.P.SPRIMG[TILE_DYNAMITE] = solidSprite(13);
    int16_t entries = -1;
    std::string firstKey, lastKey;
    int16_t firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    // onRead runs at every key request; entries stays -1 only until the first one, so only the
    // menu as first drawn is recorded.
    backend.onRead = [&] {
        if (entries != -1) return;
        entries = g.P.PADMN;
        firstKey = g.P.PADMK[1], firstRow = g.P.PADMR[1], firstColumn = g.P.PADMC[1];
        lastKey = g.P.PADMK[9], lastRow = g.P.PADMR[9], lastColumn = g.P.PADMC[9];
    };
    shop({"X"});
    EXPECT_EQ(entries, 9);
    // Entry 1 is "X" at row 12, column 21; entry 9 is "G" at row 28, column 18.
    EXPECT_EQ(firstKey + std::to_string(firstRow) + "," + std::to_string(firstColumn), "X12,21");
    EXPECT_EQ(lastKey + std::to_string(lastRow) + "," + std::to_string(lastColumn), "G28,18");
    EXPECT_EQ(g.P.PADMN, 0);  // removed on the way out

    // Interior text columns are counted from IXC.
    const int c = g.P.IXC;
    EXPECT_TRUE(showsText(g.P.canvas, 4, 24 + c, "\xBA    General Store    \xBA", 15));
    EXPECT_TRUE(showsText(g.P.canvas, 5, 24 + c, "\xC8" + std::string(21, '\xCD') + "\xBC", 15));
    EXPECT_TRUE(showsText(g.P.canvas, 9, 5 + c,
                          "ment. We don't take returns so... What would you like to buy?", 15));
    EXPECT_TRUE(showsText(g.P.canvas, 12, 23 + c, "Press X to Leave the store", 15));
    EXPECT_TRUE(showsText(g.P.canvas, 16, 20 + c, "press A to buy this for $100", 15));
    EXPECT_TRUE(showsText(g.P.canvas, 28, 20 + c, "press G to buy this for $300", 15));
    EXPECT_TRUE(showsText(g.P.canvas, 14, 5 + c,
                          "Your Elevator depth is 120 ft. Press V to buy 60 ft. for $100", 15));
    // Sprite n has its top at 31 n + 150 in the page, 96 pixels in.
    const int x = g.P.IXP + 96;
    // With tops at 31 n + 150, row 243 is position 3 and row 429 position 9; each check covers the
    // block from (x, top) to (x + 15, top + 23).
    EXPECT_TRUE(allPixels(g.P.canvas, x, 243, x + 15, 243 + 23, 12));
    EXPECT_TRUE(allPixels(g.P.canvas, x, 429, x + 15, 429 + 23, 13));
}

}  // namespace
}  // namespace quarlton
