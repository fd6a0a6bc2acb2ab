/*
 * Checks the DISASTER routine on a prepared mine: a spring floods tunnel below it and a cave-in
 * turns the tunnel around it to rubble. Each disaster hurts the player, and a flood can cost an
 * item while a cave-in can cost ore. Each case builds a seed with seedGiving so the draws DISASTER
 * makes come out as chosen, then checks the whole map, HEALTH, the message fields and how far
 * QSEED moved. The fixture's strike marks the centre cell, snapshots the map into before and sets
 * K before calling DISASTER, so expectations are computed from the map as it stood. MINESTEP is
 * checked once, for a step onto a spring.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/globals.h"
#include "game/mine/mine.h"
#include "mine_fixture.h"

namespace quarlton {
namespace {

// The mine below row 5 dug out into tunnel, with granite in every third
// cell to show that only tunnel is touched.
class DisasterTest : public MineFixture {
protected:
    void SetUp() override {
        startGame();
        // Only columns 1-39 and rows 6-118 are dug; column 0, column 40 and the rows outside are
        // left as startGame lays them.
        for (int c = 1; c <= 39; ++c)
            for (int r = 6; r <= 118; ++r)
                g.M(c, r) = (c + r) % 3 == 0 ? TILE_GRANITE : TILE_TUNNEL;
    }
    // Runs the disaster `kind` ("S" or "C") at (x, y), from the given seed.
    void strike(const char* kind, float x, float y, int32_t seed) {
        standAt(x, y);
        // The centre gets the disaster's own tile, so it is not tunnel and is never flooded or
        // filled itself.
        g.M(x, y) = kind[0] == 'S' ? TILE_SPRING : TILE_CAVEIN;
        // The snapshot is taken after the centre tile is set, so comparisons against before expect
        // that tile to stay.
        before = g.M;
        g.K = kind;
        g.P.QSEED = seed;
        DISASTER(g);
    }
    // The bounds are inclusive; each parameterised test sets the four fields before calling
    // strike.
    bool inArea(int c, int r) const { return c >= c0 && c <= c1 && r >= r0 && r <= r1; }

    MapGrid before;
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
};

// Inputs are the disaster centre and a radius; c0-c1 and r0-r1 are the clipped bounds the test
// expects.
struct AreaCase {
    float x, y;
    int radius;
    int c0, c1, r0, r1;  // the area that results
};

class DisasterFloodArea : public DisasterTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(DisasterFloodArea, TunnelBelowTheSpringTurnsToWater) {
    const AreaCase& a = GetParam();
    c0 = a.c0, c1 = a.c1, r0 = a.r0, r1 = a.r1;
    // Radius, harm factor 2, an empty slot.
    const int32_t seed = seedGiving({{10, a.radius - 1}, {3, 1}, {12, 0}});
    g.MS = "";
    strike("S", a.x, a.y, seed);
    // Harm is the radius times the factor: radius 5 leaves 100 - 2 * 5 = 90.
    EXPECT_EQ(g.HEALTH, 100 - 2 * a.radius);
    EXPECT_EQ(g.P.QSEED, seedAfter(seed, 3));  // the area itself draws nothing
    EXPECT_EQ(g.MS, "");
    EXPECT_EQ(g.K, "S");
    // Every cell of the grid, border included: only tunnel inside the area changes, while granite
    // and the spring stay.
    for (int c = 0; c <= 40; ++c) {
        for (int r = 0; r <= 120; ++r) {
            const bool floods = inArea(c, r) && before(c, r) == TILE_TUNNEL;
            const int16_t want = floods ? int16_t{TILE_WATER} : before(c, r);
            ASSERT_EQ(g.M(c, r), want) << c << "," << r;
        }
    }
    EXPECT_EQ(g.M(a.x, a.y), TILE_SPRING);
}

// The flood area runs from the spring's row down radius rows and radius columns to either side,
// clipped to columns 0-39 and rows up to 118: x 37, y 115, radius 10 gives columns 27-39, rows
// 115-118.
INSTANTIATE_TEST_SUITE_P(Clipping, DisasterFloodArea,
                         ::testing::Values(AreaCase{2, 50, 5, 0, 7, 50, 55},
                                           AreaCase{37, 115, 10, 27, 39, 115, 118},
                                           AreaCase{20, 6, 1, 19, 21, 6, 7}));

class DisasterCaveInArea : public DisasterTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(DisasterCaveInArea, EachTunnelCellFallsInWithItsOwnDraw) {
    const AreaCase& a = GetParam();
    c0 = a.c0, c1 = a.c1, r0 = a.r0, r1 = a.r1;
    // Radius, harm factor 1, loss roll 4 (no loss).
    const int32_t seed = seedGiving({{2, a.radius - 1}, {9, 0}, {6, 3}});
    g.MS = "";
    strike("C", a.x, a.y, seed);
    // With harm factor 1, health drops by the radius alone.
    EXPECT_EQ(g.HEALTH, 100 - a.radius);
    EXPECT_EQ(g.MS, "");
    EXPECT_EQ(g.K, "C");
    // Column by column, each from the top: one draw per tunnel cell only.
    int32_t s = seedAfter(seed, 3);
    MapGrid want = before;
    for (int c = a.c0; c <= a.c1; ++c) {
        for (int r = a.r0; r <= a.r1; ++r) {
            if (before(c, r) != TILE_TUNNEL) continue;
            // The rubble kind is TILE_RUBBLE1 plus a draw from range 3, taken from the seed in
            // turn, so the order of cells decides every later value.
            want(c, r) = static_cast<int16_t>(TILE_RUBBLE1 + drawAfter(s, 3));
            s = nextSeed(s);
        }
    }
    // QSEED ends just past the last tunnel cell's draw, because granite cells take no draw.
    EXPECT_EQ(g.P.QSEED, s);
    for (int c = 0; c <= 40; ++c)
        for (int r = 0; r <= 120; ++r) ASSERT_EQ(g.M(c, r), want(c, r)) << c << "," << r;
}

// The cave-in area spans the radius on every side, clipped to columns 0-39 and rows 6-118: centre
// (20, 7) with radius 2 gives rows 5-9, cut to 6-9.
INSTANTIATE_TEST_SUITE_P(Clipping, DisasterCaveInArea,
                         ::testing::Values(AreaCase{1, 6, 2, 0, 3, 6, 8},
                                           AreaCase{39, 118, 2, 37, 39, 116, 118},
                                           AreaCase{20, 7, 2, 18, 22, 6, 9},
                                           AreaCase{20, 50, 1, 19, 21, 49, 51}));

struct LossCase {
    int slot;
    float tools, light;  // after, from 5 and 50
};

class DisasterFloodLoss : public DisasterTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(DisasterFloodLoss, LostItemTakesItsLightAndTools) {
    const LossCase& c = GetParam();
    // Every slot gets a distinct non-zero value s + 2, so the lost slot shows as the only 0.
    for (int s = 1; s <= 12; ++s) g.INV[s] = static_cast<int16_t>(s + 2);
    g.TOOLS = 5, g.LIGHT = 50, g.LANTERNT = 30, g.TORCHT = 40;
    // Radius 1, harm factor 1, and a slot draw of slot - 1 picks the slot that is lost.
    strike("S", 20, 50, seedGiving({{10, 0}, {3, 0}, {12, c.slot - 1}}));
    for (int s = 1; s <= 12; ++s) EXPECT_EQ(g.INV[s], s == c.slot ? 0 : s + 2) << s;
    EXPECT_EQ(g.TOOLS, c.tools);
    EXPECT_EQ(g.LIGHT, c.light);
    EXPECT_EQ(g.LANTERNT, 30);
    EXPECT_EQ(g.TORCHT, 40);
    EXPECT_EQ(g.MS, "You lost a;possession;");
    EXPECT_EQ(g.MSCOL, 15);
    EXPECT_EQ(g.MSGL[10], "possession");
    EXPECT_EQ(g.M(20, 51), TILE_WATER);  // the flood still comes
}

// Shovel, pick and equipment each cost one of TOOLS; the lantern sets LIGHT to LANTERNT and the
// torch to TORCHT, and equipment both drops a tool and brings LIGHT to 30.
INSTANTIATE_TEST_SUITE_P(
    Slots, DisasterFloodLoss,
    ::testing::Values(LossCase{SLOT_SHOVEL, 4, 50}, LossCase{SLOT_PICK, 4, 50},
                      LossCase{SLOT_DRILL, 5, 50}, LossCase{SLOT_LANTERN, 5, 30},
                      LossCase{SLOT_BUCKET, 5, 50}, LossCase{SLOT_TORCH, 5, 40},
                      LossCase{SLOT_DYNAMITE, 5, 50}, LossCase{SLOT_RING, 5, 50},
                      LossCase{SLOT_CONDOM, 5, 50}, LossCase{SLOT_DIAMOND, 5, 50},
                      LossCase{SLOT_PUMP, 5, 50}, LossCase{SLOT_EQUIPMENT, 4, 30}));

TEST_F(DisasterTest, FloodHittingAnEmptySlotLosesNothing) {
    g.INV = {};
    g.INV[SLOT_DRILL] = TILE_DRILL;
    g.TOOLS = 1, g.LIGHT = 20;
    g.MS = "";
    // Harm factor 3 and radius 1 give 97; the slot draw lands on the empty lantern slot, so there
    // is no message and LIGHT stays.
    strike("S", 20, 50, seedGiving({{10, 0}, {3, 2}, {12, SLOT_LANTERN - 1}}));
    EXPECT_EQ(g.MS, "");
    EXPECT_EQ(g.INV[SLOT_DRILL], TILE_DRILL);
    EXPECT_EQ(g.LIGHT, 20);
    EXPECT_EQ(g.HEALTH, 97);
    EXPECT_EQ(g.M(21, 50), TILE_WATER);
}

// The roll is a draw from 6 that picks the ore: 1 platinum, 2 gold, 3 silver, and 4-6 nothing.
struct OreCase {
    int roll;  // 1-6
    float pt, au, ag;
    float ptAfter, auAfter, agAfter;
    const char* message;  // "" for none
};

class DisasterCaveInLoss : public DisasterTest, public ::testing::WithParamInterface<OreCase> {};

TEST_P(DisasterCaveInLoss, RollHalvesOneOreRoundingUp) {
    const OreCase& c = GetParam();
    g.PT = c.pt, g.AU = c.au, g.AG = c.ag;
    g.MS = "";
    // Radius 1 and harm factor 1, then the roll.
    strike("C", 20, 50, seedGiving({{2, 0}, {9, 0}, {6, c.roll - 1}}));
    EXPECT_EQ(g.PT, c.ptAfter);
    EXPECT_EQ(g.AU, c.auAfter);
    EXPECT_EQ(g.AG, c.agAfter);
    EXPECT_EQ(g.MS, c.message);
    if (*c.message) {
        EXPECT_EQ(g.MSCOL, 13);
    }
}

// Halving rounds up: 7 becomes 4, 1 stays 1 and 3 becomes 2; an ore already at 0 gives no message.
INSTANTIATE_TEST_SUITE_P(Rolls, DisasterCaveInLoss,
                         ::testing::Values(OreCase{1, 1, 9, 9, 1, 9, 9, "Lost some ;Platinum! ;"},
                                           OreCase{1, 7, 9, 9, 4, 9, 9, "Lost some ;Platinum! ;"},
                                           OreCase{2, 9, 10, 9, 9, 5, 9, "Lost some ;  Gold!   ;"},
                                           OreCase{3, 9, 9, 3, 9, 9, 2, "Lost some ; Silver!  ;"},
                                           OreCase{1, 0, 9, 9, 0, 9, 9, ""},
                                           OreCase{3, 9, 9, 0, 9, 9, 0, ""},
                                           OreCase{4, 7, 7, 7, 7, 7, 7, ""},
                                           OreCase{6, 7, 7, 7, 7, 7, 7, ""}));

TEST_F(DisasterTest, PlayerStepsBackOntoHisFloodedCell) {
    standAt(20, 50);
    g.M(21, 50) = TILE_SPRING;
    g.TOOLS = 1;
    // Radius 3, harm 1, slot 1: the spring at (21, 50) floods columns 18-24 of rows 50-53, which
    // covers the cell the player came from.
    g.P.QSEED = seedGiving({{10, 2}, {3, 0}, {12, 0}});
    g.X = 21;  // the step into the spring
    // MINESTEP sends the player back to the cell they left, (20, 50), which the flood has turned
    // to water.
    MINESTEP(g);
    EXPECT_EQ(g.X, 20);
    EXPECT_EQ(g.Y, 50);
    EXPECT_EQ(g.M(20, 50), TILE_WATER);
    EXPECT_EQ(g.M(21, 50), TILE_SPRING);
}

}  // namespace
}  // namespace quarlton
