/*
 * Checks BLASTDYNAMITE: the refusals that stop a blast, the player's run right along tunnel before
 * it goes off, the tile left at the charge, and what the blast does to the cells around it. The
 * fixture arms the player with torch and dynamite for the chosen layout, and layRow builds a
 * granite row with a stretch of tunnel. blastDraws counts how many seed draws the blast takes, so
 * tests can predict QSEED and find the draw that sets random harm.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/globals.h"
#include "game/mine/mine.h"
#include "mine_fixture.h"

namespace quarlton {
namespace {

constexpr float kRow = 50;
// A fixed seed lets the refusal and run cases compare QSEED exactly.
constexpr int32_t kSeed = 0x2468AC;

class DynamiteTest : public MineFixture {
protected:
    // The default layout is the wide one (-1); DynamiteRun calls arm again with its own as the
    // first step of the test.
    void SetUp() override { arm(-1); }
    void arm(int16_t wide) {
        startGame(wide);
        g.INV[SLOT_TORCH] = TILE_TORCH;
        g.INV[SLOT_DYNAMITE] = TILE_DYNAMITE;
        g.TORCHT = 200;
        g.MS = "";
        g.MSCOL = 0;
    }
    // Granite along the row, with `tunnel` cells of tunnel right of column x.
    void layRow(float x, float row, int tunnel) {
        for (int c = 1; c <= 39; ++c) g.M(c, row) = TILE_GRANITE;
        g.M(x, row) = TILE_TUNNEL;
        for (int c = 1; c <= tunnel; ++c) g.M(x + static_cast<float>(c), row) = TILE_TUNNEL;
    }
};

// Draws the blast takes for a charge at (x, y) from `seed`: the radius and
// one for every cell of its area.
int blastDraws(int32_t seed, int x, int y) {
    // The radius is 2 plus a draw from 4, so 2-5, and the area is clipped to columns 0-39 and rows
    // 6-118. At (20, 50) with radius 5 that is 11 by 11 cells, so 122 draws in all.
    const int r = drawAfter(seed, 4) + 2;
    const int columns = std::min(x + r, 39) - std::max(x - r, 0) + 1;
    const int rows = std::min(y + r, 118) - std::max(y - r, 6) + 1;
    return 1 + columns * rows;
}

struct RefusalCase {
    bool torch, dynamite;
    float x, y;
    const char* message;
    float colour;
};

class DynamiteRefusal : public DynamiteTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DynamiteRefusal, ShowsOneMessageAndChangesNothing) {
    const RefusalCase& c = GetParam();
    g.INV[SLOT_TORCH] = c.torch ? TILE_TORCH : 0;
    g.INV[SLOT_DYNAMITE] = c.dynamite ? TILE_DYNAMITE : 0;
    standAt(c.x, c.y);
    // OLDX and OLDY are set to a marker so any change to them would show.
    g.OLDX = 1, g.OLDY = 1;
    const MapGrid before = g.M;
    const auto inventory = g.INV;
    g.P.QSEED = kSeed;
    BLASTDYNAMITE(g);
    EXPECT_EQ(g.MS, c.message);
    EXPECT_EQ(g.MSCOL, c.colour);
    EXPECT_EQ(g.M.cells, before.cells);
    EXPECT_EQ(g.INV, inventory);
    EXPECT_EQ(g.HEALTH, 100);
    EXPECT_EQ(g.X, c.x);
    EXPECT_EQ(g.OLDX, 1);
    EXPECT_EQ(g.P.QSEED, kSeed);
}

// The torch is checked before the dynamite, and the dynamite before the place: without a torch the
// torch message shows even in the mine, and with both items row 4 and column 40 are refused.
INSTANTIATE_TEST_SUITE_P(
    Order, DynamiteRefusal,
    ::testing::Values(RefusalCase{false, false, 20, 4, " You need ; a torch! ;", 12},
                      RefusalCase{false, true, 20, 50, " You need ; a torch! ;", 12},
                      RefusalCase{true, false, 20, 4, " You need ; Dynamite!;", 4},
                      RefusalCase{true, true, 20, 4, "Try it in ;the mine! ;", 4},
                      RefusalCase{true, true, 40, 50, "Try it in ;the mine! ;", 4}));

struct RunCase {
    int16_t wide;
    float offx;
    float x;
    int tunnel;  // tunnel cells right of the charge
    float xAfter;
    // The steps counted away from the charge show in the harm: up to 2 take
    // 50, 3-4 take 25, 5-6 a random amount, more take nothing.
    float health;  // -1: the random line
    // The view offset expected after the run.
    float offxAfter;
};

class DynamiteRun : public DynamiteTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(DynamiteRun, RunsRightAndIsHurtByTheStepsCounted) {
    const RunCase& c = GetParam();
    arm(c.wide);
    g.OFFX = c.offx;
    layRow(c.x, kRow, c.tunnel);
    standAt(c.x, kRow);
    // The player faces left first, so FACE 1 afterwards shows that the run turned them right.
    g.FACE = 0;
    g.P.QSEED = kSeed;
    BLASTDYNAMITE(g);
    EXPECT_EQ(g.X, c.xAfter);
    EXPECT_EQ(g.Y, kRow);
    EXPECT_EQ(g.FACE, c.tunnel > 0 ? 1 : 0);
    EXPECT_EQ(g.OFFX, c.offxAfter);
    EXPECT_EQ(g.OLDX, c.x);
    EXPECT_EQ(g.OLDY, kRow);
    EXPECT_EQ(g.M(c.x, kRow), TILE_GOLD);
    EXPECT_EQ(g.INV[SLOT_DYNAMITE], 0);
    EXPECT_EQ(g.INV[SLOT_TORCH], TILE_TORCH);
    const int draws = blastDraws(kSeed, static_cast<int>(c.x), static_cast<int>(kRow));
    // The random harm takes one more draw after the blast's own, so QSEED ends one step past it
    // and no message shows.
    if (c.health < 0) {
        const int32_t atHarm = seedAfter(kSeed, draws);
        EXPECT_EQ(g.HEALTH, 100 - drawAfter(atHarm, 15) + 2);
        EXPECT_EQ(g.P.QSEED, nextSeed(atHarm));
        EXPECT_EQ(g.MS, "");
    } else {
        EXPECT_EQ(g.HEALTH, c.health);
        EXPECT_EQ(g.P.QSEED, seedAfter(kSeed, draws));
        // Any harm shows the too-close message; no harm shows none.
        EXPECT_EQ(g.MS, c.health < 100 ? " You were ;too close!;" : "");
    }
}

// The run stops after 10 cells (20 tunnel cells from column 10 end at 20) and at column 39.
// Starting at 36, the three cells to 39 still cost 50, so fewer steps are counted there. With OFFX
// 0, a run ending at 35 moves OFFX to 8 in both layouts, while one ending at 20 leaves it.
INSTANTIATE_TEST_SUITE_P(
    Steps, DynamiteRun,
    ::testing::Values(RunCase{-1, 8, 20, 0, 20, 50, 8}, RunCase{-1, 8, 36, 3, 39, 50, 8},
                      RunCase{-1, 8, 20, 3, 23, 75, 8}, RunCase{-1, 8, 20, 4, 24, 75, 8},
                      RunCase{-1, 8, 20, 5, 25, -1, 8}, RunCase{-1, 8, 20, 6, 26, -1, 8},
                      RunCase{-1, 8, 20, 7, 27, 100, 8}, RunCase{-1, 8, 30, 9, 39, 100, 8},
                      RunCase{-1, 8, 10, 20, 20, 100, 8}, RunCase{0, 0, 25, 12, 35, 100, 8},
                      RunCase{0, 0, 10, 12, 20, 100, 0}, RunCase{-1, 0, 25, 12, 35, 100, 8}));

struct CentreCase {
    float x, y;
    int16_t tile;
};

class DynamiteCentre : public DynamiteTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(DynamiteCentre, RingOnlyUnderTheOuthouse) {
    const CentreCase& c = GetParam();
    // Only the charge cell is tunnel, so there is no run and the charge cell is left holding the
    // ring or gold.
    layRow(c.x, c.y, 0);
    standAt(c.x, c.y);
    BLASTDYNAMITE(g);
    EXPECT_EQ(g.M(c.x, c.y), c.tile);
    EXPECT_EQ(g.X, c.x);
}

// The ring appears at column 3, rows 6-8 only; row 9 or column 4 gives gold.
INSTANTIATE_TEST_SUITE_P(Cells, DynamiteCentre,
                         ::testing::Values(CentreCase{3, 6, TILE_RING}, CentreCase{3, 7, TILE_RING},
                                           CentreCase{3, 8, TILE_RING}, CentreCase{3, 9, TILE_GOLD},
                                           CentreCase{4, 7, TILE_GOLD}));

TEST_F(DynamiteTest, BlastClearsRubbleAndMayDryWaterInsideTheMineOnly) {
    // Every kind the blast acts on, around a charge in the top row by the shaft.
    constexpr int16_t kPattern[] = {TILE_RUBBLE1, TILE_RUBBLE2, TILE_WATER, TILE_SPRING,
                                    TILE_GRANITE, TILE_DARK,    TILE_GOLD};
    // The seven kinds are cycled through columns 30-40, rows 3-12, so the area mixes them and
    // reaches past the mine's edges.
    int i = 0;
    for (int c = 30; c <= 40; ++c)
        for (int r = 3; r <= 12; ++r) g.M(c, r) = kPattern[i++ % 7];
    g.M(38, 6) = TILE_TUNNEL;
    g.M(39, 6) = TILE_RUBBLE1;  // not tunnel: no run
    standAt(38, 6);
    const MapGrid before = g.M;
    const int32_t seed = seedGiving({{4, 3}});  // radius 5
    g.P.QSEED = seed;
    BLASTDYNAMITE(g);

    MapGrid want = before;
    int32_t s = nextSeed(seed);
    // Radius 5 around (38, 6), clipped, covers columns 33-39 and rows 6-11; column 40 and rows 3-5
    // stay as laid.
    for (int c = 33; c <= 39; ++c) {
        for (int r = 6; r <= 11; ++r) {
            int16_t& cell = want(c, r);
            // Rubble clears before the draw and becomes tunnel whatever the draw.
            if (cell == TILE_RUBBLE1 || cell == TILE_RUBBLE2) cell = TILE_TUNNEL;
            // A draw from 2 is taken for every cell whatever its kind, so granite and gold still
            // move the seed; water or a spring becomes TILE_SEEN only on a 0.
            const int half = drawAfter(s, 2);
            s = nextSeed(s);
            if (half == 0 && (cell == TILE_WATER || cell == TILE_SPRING)) cell = TILE_SEEN;
        }
    }
    // The charge cell ends as gold, over whatever the loop left there.
    want(38, 6) = TILE_GOLD;
    EXPECT_EQ(g.P.QSEED, s);
    for (int c = 0; c <= 40; ++c)
        for (int r = 0; r <= 120; ++r) ASSERT_EQ(g.M(c, r), want(c, r)) << c << "," << r;
    // There is no run, so the blast costs the full 50.
    EXPECT_EQ(g.HEALTH, 50);
}

}  // namespace
}  // namespace quarlton
