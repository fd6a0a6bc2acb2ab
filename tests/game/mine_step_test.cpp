/*
 * Tests MINESTEP with the player in a tunnel at (20,50), with chosen tiles in the eight cells
 * around him. The expectations are these: each dark or seen neighbour costs one draw whatever the
 * light; light turns dark neighbours into seen ones; seen neighbours are decided only on a later
 * pass; a blocking cell sends the player back to OLDX/OLDY; and the street and the shaft are left
 * untouched. The replays use the fixture's nextSeed and drawAfter, so they depend on the exact
 * order of draws.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/mine/band_table.h"
#include "mine_fixture.h"

namespace quarlton {
namespace {

class MineStepTest : public MineFixture {
protected:
    // Mid-mine at (20,50), all eight neighbours lie inside the map and below the surface.
    void SetUp() override {
        startGame();
        standAt(20, 50);
        g.M(20, 50) = TILE_TUNNEL;
    }
    // Fills the eight cells around the player, column by column, top down.
    void surround(const std::array<int16_t, 8>& tiles) {
        // The order is column outer and row inner, skipping the centre. Index 0 is (19,49), 3 is
        // (20,49), 4 is (20,51) and 7 is (21,51). The around method and the replay below use the
        // same order.
        size_t next = 0;
        for (int column = 19; column <= 21; ++column)
            for (int row = 49; row <= 51; ++row)
                if (column != 20 || row != 50) g.M(column, row) = tiles[next++];
    }
    std::array<int16_t, 8> around() {
        std::array<int16_t, 8> tiles{};
        size_t next = 0;
        for (int column = 19; column <= 21; ++column)
            for (int row = 49; row <= 51; ++row)
                if (column != 20 || row != 50) tiles[next++] = g.M(column, row);
        return tiles;
    }
};

// Two dark and two seen neighbours give four draws. Rubble, tunnel and granite cost none. With
// zero or negative light, no neighbour changes.
TEST_F(MineStepTest, WithoutLightEachUnexploredNeighbourStillCostsADraw) {
    const std::array<int16_t, 8> tiles = {TILE_DARK, TILE_SEEN,    TILE_RUBBLE1, TILE_TUNNEL,
                                          TILE_DARK, TILE_GRANITE, TILE_SEEN,    TILE_RUBBLE2};
    surround(tiles);
    for (float light : {0.0f, -20.0f}) {
        g.LIGHT = light;
        const int32_t before = g.P.QSEED;
        MINESTEP(g);
        EXPECT_EQ(g.P.QSEED, seedAfter(before, 4)) << light;
        EXPECT_EQ(around(), tiles) << light;
    }
}

TEST_F(MineStepTest, FullLightLightsEveryDarkNeighbourButDecidesItLater) {
    surround(
        {TILE_DARK, TILE_DARK, TILE_DARK, TILE_DARK, TILE_DARK, TILE_DARK, TILE_DARK, TILE_DARK});
    g.LIGHT = 1000;  // even a certain decision waits for the next pass
    const int32_t before = g.P.QSEED;
    MINESTEP(g);
    // Eight dark neighbours give one draw each.
    EXPECT_EQ(g.P.QSEED, seedAfter(before, 8));
    for (int16_t tile : around()) EXPECT_EQ(tile, TILE_SEEN);
    // The next pass decides every one of them, each after its own reseed.
    MINESTEP(g);
    for (int16_t tile : around()) {
        EXPECT_NE(tile, TILE_SEEN);
        EXPECT_NE(tile, TILE_DARK);
    }
    // Decided neighbours do not move the player, because his own cell is already tunnel.
    EXPECT_EQ(g.X, 20);
    EXPECT_EQ(g.Y, 50);
}

// The light walks the square column by column, each column from the top:
// the draws must fall on the cells in that order.
TEST_F(MineStepTest, LightVisitsTheSquareColumnByColumnFromTheTop) {
    surround(
        {TILE_DARK, TILE_DARK, TILE_DARK, TILE_DARK, TILE_DARK, TILE_DARK, TILE_DARK, TILE_DARK});
    // With LIGHT 50, a cell is lit when floor(100 × QRND) + 1 ≤ 50, so about half the cells are
    // lit.
    g.LIGHT = 50;
    const int32_t start = 0x5A5A5A;
    // Which cells a replay lights, visiting (column, row) or (row, column) first.
    auto replay = [&](bool columnsOuter) {
        // The lit array is indexed [column][row] as offsets 0 to 2 from (19,49), so (1,1) is the
        // player.
        std::array<std::array<int16_t, 3>, 3> lit{};
        int32_t seed = start;
        for (int outer = 0; outer < 3; ++outer) {
            for (int inner = 0; inner < 3; ++inner) {
                const int column = columnsOuter ? outer : inner, row = columnsOuter ? inner : outer;
                if (column == 1 && row == 1) continue;  // the player's own tunnel
                const bool lights = drawAfter(seed, 100) + 1 <= 50;
                // The seed advances for every neighbour, lit or not, just as MINESTEP draws once
                // per unexplored cell.
                seed = nextSeed(seed);
                lit[column][row] = lights ? TILE_SEEN : TILE_DARK;
            }
        }
        std::array<int16_t, 8> tiles{};
        size_t next = 0;
        // Flattens the array in the same column-by-row order that around uses.
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                if (column != 1 || row != 1) tiles[next++] = lit[column][row];
        return tiles;
    };
    ASSERT_NE(replay(true), replay(false));  // the seed tells the two orders apart
    // QSEED is set after SetUp, because startGame has already used draws while building the map.
    g.P.QSEED = start;
    MINESTEP(g);
    EXPECT_EQ(around(), replay(true));
}

// Eight seen cells over 100 passes give 800 chances. About one in ten gives 80, with a tolerance
// of 30.
TEST_F(MineStepTest, LitNeighbourIsDecidedAboutOneTimeInTenAtFullLight) {
    g.LIGHT = 100;
    int decided = 0;
    for (int pass = 0; pass < 100; ++pass) {
        surround({TILE_SEEN, TILE_SEEN, TILE_SEEN, TILE_SEEN, TILE_SEEN, TILE_SEEN, TILE_SEEN,
                  TILE_SEEN});
        // Each pass reseeds with a different value, starting at 0, so the passes are repeatable
        // but not identical.
        g.P.QSEED = pass * 9973;
        MINESTEP(g);
        for (int16_t tile : around()) decided += tile != TILE_SEEN ? 1 : 0;
    }
    EXPECT_NEAR(decided, 80, 30);
}

TEST_F(MineStepTest, BlockedCellSendsThePlayerBackAndLightsNothing) {
    // The player arrived from (19,50) and now stands on granite, so MINESTEP must put him back
    // there.
    g.OLDX = 19;
    g.M(20, 50) = TILE_GRANITE;
    surround({TILE_TUNNEL, TILE_TUNNEL, TILE_TUNNEL, TILE_DARK, TILE_DARK, TILE_DARK, TILE_DARK,
              TILE_DARK});
    const auto tiles = around();
    g.LIGHT = 100;
    const int32_t before = g.P.QSEED;
    MINESTEP(g);
    EXPECT_EQ(g.X, 19);
    EXPECT_EQ(g.Y, 50);
    EXPECT_EQ(around(), tiles);
    // Because the player was sent back, no neighbour was visited and the seed is unchanged.
    EXPECT_EQ(g.P.QSEED, before);
}

TEST_F(MineStepTest, EnteringUnexploredRockDecidesItFirst) {
    // The player came down from row 49 into unexplored rock at row 50.
    g.OLDY = 49;
    g.M(20, 50) = TILE_DARK;
    g.CC = 20, g.RR = 50;
    const int32_t seed = g.P.QSEED;
    // Predicts the decided tile from the same seed, then restores QSEED so that MINESTEP makes
    // exactly the same draw.
    const Tile decided = tileForBand(drawBand(g));
    g.P.QSEED = seed;
    MINESTEP(g);
    // These four tiles stay where they are and push the player back to row 49. Any other decided
    // tile becomes tunnel, and he stays on it.
    const bool blocks = decided == TILE_GRANITE || decided == TILE_SPRING ||
                        decided == TILE_WATER || decided == TILE_CAVEIN;
    EXPECT_EQ(g.M(20, 50), blocks ? decided : TILE_TUNNEL);
    EXPECT_EQ(g.Y, blocks ? 49 : 50);
}

TEST_F(MineStepTest, StreetAndShaftAreLeftAlone) {
    struct Place {
        float x, y;
    };
    // (20,4) is on the street and (40,30) is in the shaft.
    for (const Place& p : {Place{20, 4}, Place{40, 30}}) {
        standAt(p.x, p.y);
        for (float row = p.y - 1; row <= p.y + 1; ++row) g.M(p.x - 1, row) = TILE_DARK;
        g.LIGHT = 100;
        // BANK is set so that the test can show no charge is made; with no draws either, the dark
        // cell to the left stays dark.
        g.BANK = 1500;
        const int32_t before = g.P.QSEED;
        MINESTEP(g);
        EXPECT_EQ(g.P.QSEED, before);
        EXPECT_EQ(g.BANK, 1500);
        EXPECT_EQ(g.M(p.x - 1, p.y), TILE_DARK);
    }
}

}  // namespace
}  // namespace quarlton
