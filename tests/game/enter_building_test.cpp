/*
 * Checks ENTERBUILDING at each spot on the street, and TURNLOOP leaving the store. TownFixture
 * supplies the game, its key backend, keys() and lastMessage(), and runUntilEnd runs the call
 * until it ends. A pixel mark in the map field tells whether a building page was opened, since
 * only a page draws over it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/buildings/buildings.h"
#include "game/turn_loop.h"
#include "town_fixture.h"

namespace quarlton {
namespace {

using testing::runUntilEnd;

struct DoorCase {
    const char* name;
    float x, y, bank;
    const char* message;
    float colour;
    bool visits;  // a page was opened and the street redrawn
};

class EnterBuilding : public testing::TownFixture,
                      public ::testing::WithParamInterface<DoorCase> {};

TEST_P(EnterBuilding, DoorsByColumnOnTheStreetOnly) {
    const DoorCase& c = GetParam();
    g.X = c.x;
    g.Y = c.y;
    g.BANK = c.bank;
    // A mark in the map field: only an opened page clears it.
    constexpr int kMarkX = 20, kMarkY = 40;
    // Colour 13 is plotted at the absolute pixel (20, 40).
    g.P.canvas.plotAbsolute(kMarkX, kMarkY, 13);
    keys({"X"});  // leaves whichever building opens
    runUntilEnd([&] { ENTERBUILDING(g); });
    EXPECT_TRUE(lastMessage(c.message, c.colour));
    EXPECT_EQ(g.P.canvas.screen().at(kMarkX, kMarkY) != 13, c.visits);
    // Whatever happens, the view goes back to the mine view.
    EXPECT_EQ(g.P.VIEWKIND, VIEW_MINE);
    if (!c.visits) {
        EXPECT_EQ(g.BANK, c.bank);
        EXPECT_EQ(g.HEALTH, 100);
        EXPECT_EQ(g.INV, (std::array<int16_t, 13>{}));
        // A spot that opens no page leaves the queued X unread.
        EXPECT_EQ(backend.keys.size(), 1u);
    }
}

// Doors are at columns 3, 6, 12, 20 and 26 of row 4, the surface; other columns or deeper rows
// give the two refusals. The outhouse answers without a page. The saloon opens only with at least
// 5000 in the bank, so 4999.5 is turned away.
INSTANTIATE_TEST_SUITE_P(
    Street, EnterBuilding,
    ::testing::Values(
        DoorCase{"outhouse", 3, 4, 1500, "You feel..;relieved..;", 6, false},
        DoorCase{"hospital", 6, 4, 1500, "Take two  ;aspirin & ;don't call;", 4, true},
        DoorCase{"bank", 12, 4, 1500, "Thanks for;Banking at;Community.;", 2, true},
        DoorCase{"saloon_open", 20, 4, 5000, "Y'all come;back now, ; y'heah?  ;", 2, true},
        DoorCase{"saloon_closed", 20, 4, 4999.5f, "The Saloon;is closed.;", 1, false},
        DoorCase{"store", 26, 4, 1500, "Thanks for; Shopping ; at Dode' ;", 5, true},
        DoorCase{"next_to_store", 25, 4, 1500, "Try using ;a door, eh;", 10, false},
        DoorCase{"shaft", 40, 4, 1500, "Try using ;a door, eh;", 10, false},
        DoorCase{"first_column", 1, 4, 1500, "Try using ;a door, eh;", 10, false},
        DoorCase{"under_store", 26, 5, 1500, "Only valid;on surface;", 10, false},
        DoorCase{"deep_under_bank", 12, 60, 9000, "Only valid;on surface;", 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnEndCase {
    const char* name;
    float bank;
    bool gameGoesOn;
};

class EnterBuildingTurn : public testing::TownFixture,
                          public ::testing::WithParamInterface<TurnEndCase> {};

// "X" only leaves the store; an overspent account ends the game as the player
// comes out, after the farewell.
TEST_P(EnterBuildingTurn, LeavingTheStoreEndsTheTurn) {
    g.X = 26;
    g.BANK = GetParam().bank;
    // E and D buy the lantern, as the INV check below shows, and X leaves the store.
    keys({"E", "D", "X", "Q"});
    runUntilEnd([&] { TURNLOOP(g); });
    EXPECT_EQ(g.INV[SLOT_LANTERN], TILE_LANTERN);
    // SOUNDON tells the two outcomes apart: 0 when the game goes on, 1 when the overspent account
    // ends it.
    EXPECT_EQ(g.SOUNDON, GetParam().gameGoesOn ? 0 : 1);
    // The store's farewell appears in either case.
    EXPECT_EQ(g.MSGL[8], "Thanks for");
}

// A balance of 50 is overspent by the purchase; 1500 is not.
INSTANTIATE_TEST_SUITE_P(Balance, EnterBuildingTurn,
                         ::testing::Values(TurnEndCase{"paid", 1500, true},
                                           TurnEndCase{"overspent", 50, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarlton
