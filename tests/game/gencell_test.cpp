#include <gtest/gtest.h>

#include <cmath>

#include "game/mine/band_table.h"
#include "mine_fixture.h"
#include "platform/random_time.h"

namespace quarlton {
namespace {

TEST(GencellBands, EachBandValueFallsInItsRow) {
    struct Case {
        float band;
        Tile tile;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {1039, TILE_SANDSTONE}, {811, TILE_SANDSTONE}, {810, TILE_GRANITE},   {571, TILE_GRANITE},
        {570, TILE_VOLCANIC},   {401, TILE_VOLCANIC},  {400, TILE_CAVEIN},    {301, TILE_CAVEIN},
        {300, TILE_SPRING},     {241, TILE_SPRING},    {240, TILE_SILVER},    {71, TILE_SILVER},
        {70, TILE_GOLD},        {31, TILE_GOLD},       {30, TILE_PLATINUM},   {3, TILE_PLATINUM},
        {2, TILE_EQUIPMENT},    {0, TILE_EQUIPMENT},   {-1, TILE_DIAMOND},    {-2, TILE_DIAMOND},
        {-3, TILE_PUMP},        {-4, TILE_PUMP},       {-5, TILE_WATER},      {-195, TILE_WATER},
    };
    // clang-format on
    for (const Case& c : kCases) EXPECT_EQ(tileForBand(c.band), c.tile) << "band " << c.band;
}

class GencellTest : public MineFixture {
protected:
    // The band value GENCELL must find: the first draw after reseeding with
    // the clock's seconds plus the cell, from the same low byte of the state.
    float expectedBand(int32_t seedBefore, double seconds) {
        HeadlessBackend other;
        Platform p(other);
        p.QSEED = seedBefore;
        QRANDOMIZE(p, seconds + g.CC + g.RR);
        return static_cast<float>(std::floor(QRND(p) * 1040) + 1 - (40 - g.X) - g.Y);
    }
};

TEST_F(GencellTest, ReseedsFromTheClockSecondsAndTheCellBeforeEachCell) {
    struct Case {
        const char* time;
        double seconds;
    };
    for (const Case& c :
         {Case{"12:00:30", 30}, Case{"08:15:07", 7}, Case{"12:00", 0}, Case{"00:00:-5", -5}}) {
        startGame(-1, c.time);
        standAt(20, 50);
        g.M(20, 50) = TILE_TUNNEL;
        g.M(21, 51) = TILE_DARK;
        g.CC = 21, g.RR = 51;
        const float band = expectedBand(0x123456, c.seconds);
        g.P.QSEED = 0x123456;
        EXPECT_EQ(drawBand(g), band) << c.time;
        g.P.QSEED = 0x123456;
        GENCELL(g);
        EXPECT_EQ(g.M(21, 51), tileForBand(band)) << c.time;
    }
}

TEST_F(GencellTest, SameSecondSameCellSameContentWhateverCameBefore) {
    startGame();
    standAt(20, 50);
    g.M(20, 50) = TILE_TUNNEL;
    for (float column : {19.0f, 21.0f}) {
        g.CC = column, g.RR = 49;
        g.M(column, 49) = TILE_SEEN;
        g.P.QSEED = 0x0000AB;
        const float band = drawBand(g);
        g.P.QSEED = 0x0000AB;
        GENCELL(g);
        const int16_t tile = g.M(column, 49);
        // Other draws in between change only bits the reseed replaces.
        g.M(column, 49) = TILE_SEEN;
        g.P.QSEED = 0x7FFFAB;
        EXPECT_EQ(drawBand(g), band);
        g.P.QSEED = 0x7FFFAB;
        GENCELL(g);
        EXPECT_EQ(g.M(column, 49), tile);
    }
}

TEST_F(GencellTest, EveryCellReadsTheClockAfresh) {
    startGame(-1, "12:00:01,12:00:02,12:00:03");
    standAt(20, 50);
    g.CC = 21, g.RR = 50;
    GENCELL(g);
    GENCELL(g);
    EXPECT_EQ(g.P.USED, 2);
}

TEST_F(GencellTest, BandValueTakesThePlayersPositionNotTheCells) {
    startGame();
    g.CC = 21, g.RR = 51;
    standAt(20, 50);
    g.P.QSEED = 0x42;
    const float band = drawBand(g);
    standAt(22, 52);
    g.P.QSEED = 0x42;
    EXPECT_EQ(drawBand(g), band);  // two columns right and two rows deeper cancel out
    standAt(22, 50);
    g.P.QSEED = 0x42;
    EXPECT_EQ(drawBand(g), band + 2);
}

TEST_F(GencellTest, OnlyThePlayersOwnCellIsDugOnTheSpot) {
    startGame();
    standAt(20, 50);
    g.M(21, 50) = TILE_SEEN;
    g.CC = 21, g.RR = 50;
    const int32_t seed = g.P.QSEED;
    const float band = drawBand(g);
    g.P.QSEED = seed;
    GENCELL(g);
    EXPECT_EQ(g.M(21, 50), tileForBand(band));  // decided, not entered
    EXPECT_EQ(g.BANK, 1500);

    // The player's cell is decided and entered at once: it is either dug
    // out or refuses him and stays.
    for (int32_t seed = 0; seed < 40; ++seed) {
        g.M(20, 50) = TILE_DARK;
        g.CC = 20, g.RR = 50;
        g.P.QSEED = seed;
        GENCELL(g);
        // A spring or a cave-in draws on after the band value, so the cell
        // itself tells what was decided.
        const int16_t after = g.M(20, 50);
        const bool blocks = after == TILE_GRANITE || after == TILE_SPRING || after == TILE_WATER ||
                            after == TILE_CAVEIN;
        EXPECT_EQ(g.stepBlocked, blocks);
        if (!blocks) {
            EXPECT_EQ(after, TILE_TUNNEL);
        }
    }
}

}  // namespace
}  // namespace quarlton
