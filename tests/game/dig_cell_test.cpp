#include <gtest/gtest.h>

#include <string>

#include "mine_fixture.h"

namespace quarlton {
namespace {

class DigCellTest : public MineFixture {
protected:
    void SetUp() override {
        startGame();
        standAt(20, 50);
        g.TOOLS = 1;
    }
    void enter(int16_t tile) {
        g.M(20, 50) = tile;
        DIGCELL(g);
    }
};

struct DigCase {
    int16_t tile;
    bool blocked;
    float work;
    int16_t after;
    int sfx;  // -1: none
    const char* message;
    float colour;
    int slot;  // inventory slot filled, 0 none
    const char* key;
};

// Entered with one digging aid, so a cell costs 9 x its work factor.
// clang-format off
constexpr DigCase kDigCases[] = {
    {TILE_TUNNEL, false, 0, TILE_TUNNEL, -1, "", 0, 0, "*"},
    {TILE_RUBBLE1, false, 1, TILE_TUNNEL, SFX_DIG, "", 0, 0, "*"},
    {TILE_RUBBLE2, false, 1, TILE_TUNNEL, SFX_DIG, "", 0, 0, "*"},
    {TILE_GRANITE, true, 0, TILE_GRANITE, SFX_GRANITE, "Granite is; too hard ; to dig!  ;", 7, 0, "*"},
    {TILE_CRUST, true, 0, TILE_CRUST, SFX_BEEP, " Try the  ; Elevator ;", 10, 0, "*"},
    {TILE_SPRING, true, 0, TILE_SPRING, SFX_SPRING, " You have ; found a  ; Spring!  ;", 3, 0, "S"},
    {TILE_WATER, true, 0, TILE_WATER, SFX_BEEP, "You don't ;have gills;", 1, 0, "*"},
    {TILE_SILVER, false, 1, TILE_TUNNEL, SFX_ORE, " You found;streaks of; Silver!! ;", 15, 0, "*"},
    {TILE_GOLD, false, 2.5, TILE_TUNNEL, SFX_ORE, "You found ;nuggets of;  Gold!!  ;", 14, 0, "*"},
    {TILE_PLATINUM, false, 5, TILE_TUNNEL, SFX_ORE, "You found ;traces of ;Platinum!!;", 8, 0, "*"},
    {TILE_CAVEIN, true, 0, TILE_CAVEIN, SFX_CAVEIN, " The mine ;is caving ;in on you!;", 12, 0, "C"},
    {TILE_SANDSTONE, false, 0.5, TILE_TUNNEL, SFX_DIG, "Sandstone ;   Easy   ; Digging. ;", 12, 0, "*"},
    {TILE_VOLCANIC, false, 1.5, TILE_TUNNEL, SFX_DIG, "Volcanic  ;  Tough   ; Digging. ;", 7, 0, "*"},
    {TILE_PUMP, false, 1, TILE_TUNNEL, SFX_TREASURE, "You have a;water pump;", 1, SLOT_PUMP, "*"},
    {TILE_DIAMOND, false, 1, TILE_TUNNEL, SFX_TREASURE, "You have a; diamond! ;", 15, SLOT_DIAMOND, "*"},
    {TILE_RING, false, 1, TILE_TUNNEL, SFX_TREASURE, "Congrats! ;You have  ;the ring! ;", 3, SLOT_RING, "*"},
    {TILE_CREDIT, false, 1, TILE_CREDIT, SFX_TREASURE, "", 3, 0, "*"},
    {TILE_SHAFT, false, 0, TILE_SHAFT, -1, "", 0, 0, "*"},
    {TILE_DYNAMITE, false, 0, TILE_DYNAMITE, -1, "", 0, 0, "*"},
};
// clang-format on

TEST_F(DigCellTest, EachTileHasItsEffects) {
    for (const DigCase& c : kDigCases) {
        SCOPED_TRACE(c.tile);
        g.K = "*";
        g.SFX = -1;
        g.MS = "";
        g.BANK = 1500;
        g.INV = {};
        g.TOOLS = 1;
        g.LIGHT = 0;
        g.HEALTH = 100;
        enter(c.tile);
        EXPECT_EQ(g.stepBlocked, c.blocked);
        EXPECT_EQ(g.M(20, 50), c.after);
        EXPECT_EQ(g.SFX, c.sfx);
        EXPECT_EQ(g.K, c.key);
        EXPECT_EQ(g.BANK, 1500 - 9 * c.work);
        if (*c.message) {
            EXPECT_NE(messageBox().find(c.message), std::string::npos) << messageBox();
        }
        // A flood or cave-in adds its own harm and messages after ours.
        const bool disaster = c.tile == TILE_SPRING || c.tile == TILE_CAVEIN;
        if (!disaster) {
            EXPECT_EQ(g.HEALTH, c.tile == TILE_WATER ? 98 : 100);
            if (c.colour != 0) {
                EXPECT_EQ(g.MSCOL, c.colour);
            }
        }
        if (c.slot != 0) {
            EXPECT_EQ(g.INV[c.slot], c.tile);
        }
        EXPECT_EQ(g.RR, 50);
    }
}

TEST_F(DigCellTest, OresAddTheirRangeOfOunces) {
    struct Ore {
        int16_t tile;
        float Game::*store;
        float least, most;
    };
    for (const Ore& ore : {Ore{TILE_SILVER, &Game::AG, 1, 8}, Ore{TILE_GOLD, &Game::AU, 2, 8},
                           Ore{TILE_PLATINUM, &Game::PT, 1, 6}}) {
        float seenLeast = 99, seenMost = 0;
        for (int i = 0; i < 100; ++i) {
            g.*ore.store = 0;
            enter(ore.tile);
            seenLeast = std::min(seenLeast, g.*ore.store);
            seenMost = std::max(seenMost, g.*ore.store);
        }
        EXPECT_EQ(seenLeast, ore.least) << ore.tile;
        EXPECT_EQ(seenMost, ore.most) << ore.tile;
    }
}

TEST_F(DigCellTest, CreditTileStaysAndChargesAtEveryVisit) {
    g.TOOLS = 0;
    enter(TILE_CREDIT);
    DIGCELL(g);
    EXPECT_EQ(g.M(20, 50), TILE_CREDIT);
    EXPECT_EQ(g.BANK, 1500 - 2 * 20);
    EXPECT_EQ(g.MSCOL, 3);
    // Three lines of ten characters, naming the game.
    ASSERT_EQ(g.MS.size(), 33u);
    for (size_t end : {10u, 21u, 32u}) EXPECT_EQ(g.MS[end], ';');
    EXPECT_NE(g.MS.find("Quarlton"), std::string::npos);
}

TEST_F(DigCellTest, CostDependsOnDiggingAids) {
    struct Cost {
        int16_t tile;
        float tools0, tools1, tools2, tools9;
    };
    constexpr Cost kCosts[] = {
        {TILE_SANDSTONE, 10, 4.5, 4, 0.5},  {TILE_RUBBLE1, 20, 9, 8, 1},
        {TILE_VOLCANIC, 30, 13.5, 12, 1.5}, {TILE_GOLD, 50, 22.5, 20, 2.5},
        {TILE_PLATINUM, 100, 45, 40, 5},
    };
    for (const Cost& c : kCosts) {
        const float tools[] = {0, 1, 2, 9};
        const float expected[] = {c.tools0, c.tools1, c.tools2, c.tools9};
        for (int i = 0; i < 4; ++i) {
            g.TOOLS = tools[i];
            g.BANK = 1500;
            enter(c.tile);
            EXPECT_EQ(g.BANK, 1500 - expected[i]) << c.tile << " with tools " << tools[i];
        }
    }
}

TEST_F(DigCellTest, EquipmentCacheCountsAsAnAidBeforeItIsPaidFor) {
    g.TOOLS = 0;
    g.LIGHT = 10;
    enter(TILE_EQUIPMENT);
    EXPECT_EQ(g.TOOLS, 1);
    EXPECT_EQ(g.LIGHT, 30);
    EXPECT_EQ(g.INV[SLOT_EQUIPMENT], 2);
    EXPECT_EQ(g.M(20, 50), TILE_TUNNEL);
    EXPECT_EQ(g.BANK, 1500 - 63);
    EXPECT_FALSE(g.stepBlocked);
    EXPECT_TRUE(backend.tones.empty());
}

TEST_F(DigCellTest, ManyAidsMakeDiggingPay) {
    g.TOOLS = 12;
    enter(TILE_RUBBLE1);
    EXPECT_EQ(g.BANK, 1502);
}

// A restored game may hold any number of aids; a cost beyond single
// precision is the fault, and the balance is left as it was.
TEST_F(DigCellTest, CostBeyondSinglePrecisionIsAnOverflow) {
    for (const float tools : {-3e38f, 3e38f}) {
        g.TOOLS = tools;
        g.BANK = 1500;
        try {
            enter(TILE_PLATINUM);
            ADD_FAILURE() << tools;
        } catch (const Fault& fault) {
            EXPECT_STREQ(fault.what(), "Overflow");
        }
        EXPECT_EQ(g.BANK, 1500);
    }
}

}  // namespace
}  // namespace quarlton
