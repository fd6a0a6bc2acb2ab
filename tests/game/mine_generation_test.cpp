/*
 * Checks the map that startGame builds. It verifies the five surface rows copied from
 * kSurfaceRows, column 40 as cage and shaft, the credit tile at (1,118), and that mine rows 6 to
 * 118 hold only rubble or dark rock with a void border around them. It then replays the generator
 * with the fixture's nextSeed and checks that every cell matches and that the final seed is the
 * same.
 */
#include <gtest/gtest.h>

#include "game/data.h"
#include "mine_fixture.h"

namespace quarlton {
namespace {

using MineGenerationTest = MineFixture;

// The surface table holds 40 entries per row, but only columns 1 to 39 are compared here. For
// example, row 2, column 1 reads index 40. Column 40 belongs to the shaft and is checked on its
// own below.
TEST_F(MineGenerationTest, SurfaceShaftCageAndCreditTileAreInPlace) {
    startGame();
    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 39; ++column)
            EXPECT_EQ(g.M(column, row), kSurfaceRows[(row - 1) * 40 + column - 1])
                << column << "," << row;
    EXPECT_EQ(g.M(40, 1), TILE_SKY);
    EXPECT_EQ(g.M(40, 2), TILE_SKY);
    EXPECT_EQ(g.M(40, 3), TILE_CAGETOPSURFACE);
    EXPECT_EQ(g.M(40, 4), TILE_CAGE);
    EXPECT_EQ(g.M(40, 5), TILE_CAGEBOTTOM);
    // The shaft runs from just below the cage bottom at row 5 down to the last map row, 118.
    for (int row = 6; row <= 118; ++row) EXPECT_EQ(g.M(40, row), TILE_SHAFT) << row;
    EXPECT_EQ(g.M(1, 118), TILE_CREDIT);
}

TEST_F(MineGenerationTest, MineStartsAsRubbleOrDarkRockNeverLitOrOutsideTheMap) {
    startGame();
    int counts[3] = {};
    for (int row = 6; row <= 118; ++row) {
        for (int column = 1; column <= 39; ++column) {
            // The credit cell is overwritten after generation and is checked by the first test.
            if (column == 1 && row == 118) continue;
            const int16_t tile = g.M(column, row);
            ASSERT_TRUE(tile == TILE_RUBBLE1 || tile == TILE_RUBBLE2 || tile == TILE_DARK)
                << column << "," << row << " holds " << tile;
            // Indexing by tile minus TILE_RUBBLE1 needs the three allowed tiles to hold
            // consecutive values. The assertion above keeps the index within 0 to 2.
            ++counts[tile - TILE_RUBBLE1];
        }
    }
    // 3/8, 3/8 and 1/4 of 4406 cells, loosely.
    EXPECT_NEAR(counts[0], 1652, 150);
    EXPECT_NEAR(counts[1], 1652, 150);
    EXPECT_NEAR(counts[2], 1101, 150);
    // Row 0, rows 119 to 120 and column 0 lie outside the generated area and must stay void.
    for (int column = 0; column <= 40; ++column) {
        EXPECT_EQ(g.M(column, 0), TILE_VOID);
        EXPECT_EQ(g.M(column, 119), TILE_VOID);
        EXPECT_EQ(g.M(column, 120), TILE_VOID);
    }
    for (int row = 0; row <= 120; ++row) EXPECT_EQ(g.M(0, row), TILE_VOID);
}

// The mine is filled row by row, each row left to right, with a second draw
// for every first draw of 13; a replay of the generator must agree cell for
// cell and end on the same state.
TEST_F(MineGenerationTest, DrawsFollowTheCellOrderWithOneExtraDrawPerThirteen) {
    for (int32_t start : {0, 0x00ABCDEF}) {
        // QSEED is set before startGame so that MAKEMINE starts from this seed and the replay can
        // start from the same value.
        g.P.QSEED = start;
        startGame();
        int32_t seed = start;
        int draws = 0, thirteens = 0;
        auto draw = [&] {
            seed = nextSeed(seed);
            ++draws;
            return seed / 16777216.0;
        };
        for (int row = 6; row <= 118; ++row) {
            for (int column = 1; column <= 39; ++column) {
                // One draw picks tile 10 to 13. For 13 a second draw picks 10 or 11. For example,
                // 0.8 gives 3.2, so tile 13, and a second draw of 0.3 gives 0.6, so tile 10.
                int tile = static_cast<int>(draw() * 4) + 10;
                if (tile == 13) {
                    ++thirteens;
                    tile = static_cast<int>(draw() * 2) + 10;
                }
                // The credit cell still uses its draws; only the tile it ends up with is replaced.
                if (column == 1 && row == 118) tile = TILE_CREDIT;
                ASSERT_EQ(g.M(column, row), tile) << column << "," << row;
            }
        }
        // 39 × 113 = 4407 cells each cost one draw, plus one more draw for every thirteen.
        EXPECT_EQ(draws, 39 * 113 + thirteens);
        // The replay's final seed must equal the game's, so nothing else may draw between MAKEMINE
        // and this check.
        EXPECT_EQ(g.P.QSEED, seed);
    }
}

}  // namespace
}  // namespace quarlton
