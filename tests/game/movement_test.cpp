/*
 * Tests movement and the cage through MOVESTEP and RIDEELEVATOR, driven by setting K. It covers
 * refusals that beep without moving, entering the shaft only at the cage, stepping the cage down
 * and up, vertical scrolling by tens in both layouts, switching the side offset, the free T ride,
 * the charged B ride, and the side panel showing the new balance at once. Column 40 is checked row
 * by row against shaftTile for the cage row ELEV.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/view/view.h"
#include "mine_fixture.h"
#include "screen_probe.h"

namespace quarlton {
namespace {

// Values passed to startGame's wide parameter. The two layouts differ in the first row that
// scrolls and in the deepest vertical offset.
constexpr int16_t kWide = -1, kClassic = 0;

class MovementTest : public MineFixture {
protected:
    void press(const std::string& key) {
        g.K = key;
        MOVESTEP(g);
    }
    void ride(const std::string& key) {
        g.K = key;
        RIDEELEVATOR(g);
    }
    // Column 40 as it must stand with the cage at row `elev`.
    static int16_t shaftTile(float elev, int row) {
        // At row 4 the cage rests at the street in its starting layout, the same one the
        // generation test checks.
        if (elev == 4) {
            if (row == 3) return TILE_CAGETOPSURFACE;
            if (row == 4) return TILE_CAGE;
            if (row == 5) return TILE_CAGEBOTTOM;
            return TILE_SHAFT;
        }
        if (row == 3 || (row == 4 && elev >= 6)) return TILE_SKY;
        if (row == elev - 1) return elev == 5 ? TILE_CAGETOPSURFACE : TILE_CAGETOP;
        if (row == elev) return TILE_CAGE;
        if (row == elev + 1) return TILE_CAGEBOTTOM;
        return TILE_SHAFT;
    }
    void expectShaftFor(float elev) {
        EXPECT_EQ(g.ELEV, elev);
        for (int row = 1; row <= 2; ++row) EXPECT_EQ(g.M(40, row), TILE_SKY);
        for (int row = 3; row <= 118; ++row)
            ASSERT_EQ(g.M(40, row), shaftTile(elev, row)) << "cage at " << elev << ", row " << row;
    }
    void digColumn(int column) {
        // Turning rows 5 to 118 into tunnel lets the player walk the whole column without digging,
        // so walking costs nothing.
        for (int row = 5; row <= 118; ++row) g.M(column, row) = TILE_TUNNEL;
    }
};

// Cases cover the map edges, the shaft seen from column 39 below the street, flying up from the
// street, the bottom row, and the unused keys. Each refusal must beep once, set its own message
// and colour, charge nothing and leave OLDX/OLDY as they were.
TEST_F(MovementTest, RefusalsBeepAndKeepThePlayerInPlace) {
    struct Case {
        float x, y;
        const char* key;
        const char* message;
        float colour;
    };
    const Case kCases[] = {
        {1, 4, "4", " Here be  ;Dragons...;", 13},
        {40, 4, "6", " Here be  ;Dragons...;", 13},
        {39, 30, "6", " Heights  ;  Can be  ;Dangerous!;", 12},
        {10, 4, "8", "You can't ;fly, Dummy;", 11},
        {20, 118, "2", " Here be  ;Dragons...;", 13},
        {20, 50, "1", " Do What? ;", 9},
        {20, 50, "3", " Do What? ;", 9},
        {20, 50, "5", " Do What? ;", 9},
        {20, 50, "7", " Do What? ;", 9},
        {20, 4, "9", " Do What? ;", 9},
    };
    startGame();
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        standAt(c.x, c.y);
        // The player's cell below the street becomes tunnel so the refusal is not about the cell
        // he stands in. Street cells and column 40 are left as built.
        if (c.y >= 5 && c.x < 40) g.M(c.x, c.y) = TILE_TUNNEL;
        g.MS = "";
        // Tones are cleared so that exactly one beep from this key is counted.
        backend.tones.clear();
        press(c.key);
        EXPECT_EQ(g.X, c.x);
        EXPECT_EQ(g.Y, c.y);
        EXPECT_EQ(g.MS, c.message);
        EXPECT_EQ(g.MSCOL, c.colour);
        EXPECT_EQ(g.SFX, SFX_BEEP);
        ASSERT_EQ(backend.tones.size(), 1u);
        EXPECT_TRUE(backend.tones[0].beep);
        EXPECT_EQ(g.BANK, 1500);
        EXPECT_EQ(g.OLDX, c.x);
        EXPECT_EQ(g.OLDY, c.y);
    }
}

TEST_F(MovementTest, ShaftIsEnteredOnlyWhereTheCageStands) {
    startGame();
    standAt(39, 4);
    press("6");
    EXPECT_EQ(g.X, 40);
    // FACE 1 means facing right, set by the "6" step.
    EXPECT_EQ(g.FACE, 1);
    // Up in the cage at the street: nothing moves and nothing is said.
    g.MS = "";
    backend.tones.clear();
    press("8");
    EXPECT_EQ(g.Y, 4);
    EXPECT_EQ(g.MS, "");
    EXPECT_TRUE(backend.tones.empty());
    expectShaftFor(4);
}

TEST_F(MovementTest, CageRidesByStepsDownToBelowTheShaftAndBack) {
    startGame();
    standAt(40, 4);
    // With SHAFT 30, the cage can step down to row 31, one row past the shaft depth.
    g.SHAFT = 30;
    float scrolledAt = 0;
    for (float elev = 5; elev <= 31; ++elev) {
        press("2");
        expectShaftFor(elev);
        EXPECT_EQ(g.Y, elev);
        EXPECT_EQ(g.FACE, 0);
        if (g.OFFY > 0 && scrolledAt == 0) scrolledAt = elev;
    }
    EXPECT_EQ(g.BANK, 1500 - 30);  // only leaving the street costs
    // The ride tests the row before the step: one row later than walking.
    EXPECT_EQ(scrolledAt, 19);

    // At row 31 a further "2" is ignored without a message and the cage stays where it is.
    g.MS = "";
    press("2");
    expectShaftFor(31);
    EXPECT_EQ(g.Y, 31);
    EXPECT_EQ(g.MS, "");

    for (float elev = 30; elev >= 4; --elev) {
        press("8");
        expectShaftFor(elev);
        EXPECT_EQ(g.Y, elev);
    }
    EXPECT_EQ(g.BANK, 1500 - 30);
    // Riding back up to the street scrolls the view back to the top.
    EXPECT_EQ(g.OFFY, 0);
}

// Offsets step by ten. The deepest offset is 98 in the wide layout and 100 in the classic one, and
// the first scroll comes at row 18 and row 16 respectively.
TEST_F(MovementTest, ViewScrollsByTensWithinTheMapInBothLayouts) {
    struct Case {
        int16_t wide;
        float firstScrollRow;
        std::vector<float> down, up;
    };
    const Case kCases[] = {
        {kWide,
         18,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 98},
         {88, 78, 68, 58, 48, 38, 28, 18, 8, 0}},
        {kClassic,
         16,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
         {90, 80, 70, 60, 50, 40, 30, 20, 10, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.wide);
        startGame(c.wide);
        digColumn(5);
        standAt(5, 4);
        std::vector<float> down, up;
        float firstRow = 0;
        while (g.Y < 118) {
            const float before = g.OFFY;
            press("2");
            if (g.OFFY != before) down.push_back(g.OFFY);
            if (g.OFFY != before && firstRow == 0) firstRow = g.Y;
        }
        // One more press at row 118 is refused, so the player stays on the bottom row.
        press("2");
        EXPECT_EQ(g.Y, 118);
        while (g.Y > 4) {
            const float before = g.OFFY;
            press("8");
            if (g.OFFY != before) up.push_back(g.OFFY);
        }
        EXPECT_EQ(down, c.down);
        EXPECT_EQ(up, c.up);
        EXPECT_EQ(firstRow, c.firstScrollRow);
        EXPECT_EQ(g.BANK, 1500);  // a dug tunnel is free
    }
}

// OFFX switches between 0 and 8. Going left from column 15 with offset 8 drops it to 0, but from
// column 16 it stays. Going right from column 28 with offset 0 raises it to 8, but from column 27
// it stays. Both layouts must agree.
TEST_F(MovementTest, SideScrollSwitchesBetweenTheTwoColumnOffsets) {
    struct Case {
        float x, offx;
        const char* key;
        float offxAfter;
    };
    constexpr Case kCases[] = {
        {15, 8, "4", 0}, {16, 8, "4", 8}, {15, 0, "4", 0},
        {28, 0, "6", 8}, {27, 0, "6", 0}, {28, 8, "6", 8},
    };
    for (int16_t layout : {kWide, kClassic}) {
        startGame(layout);
        for (const Case& c : kCases) {
            standAt(c.x, 4);
            g.OFFX = c.offx;
            press(c.key);
            EXPECT_EQ(g.OFFX, c.offxAfter) << c.x << " " << c.key;
            EXPECT_EQ(g.FACE, c.key[0] == '6' ? 1 : 0);
        }
    }
}

// T keeps the column and facing, lifts the player to row 6, scrolls to the top, charges nothing
// and leaves the cage at row 6.
TEST_F(MovementTest, TopLiftsThePlayerFromAnyColumnForFree) {
    startGame();
    standAt(12, 80);
    g.OFFY = 70;
    g.FACE = 1;
    ride("T");
    EXPECT_EQ(g.X, 12);
    EXPECT_EQ(g.Y, 6);
    EXPECT_EQ(g.OFFY, 0);
    EXPECT_EQ(g.BANK, 1500);
    EXPECT_EQ(g.FACE, 1);
    expectShaftFor(6);
}

// Wherever the cage stands, a ride takes it away from there completely.
TEST_F(MovementTest, RideClearsTheCageFromEveryRow) {
    // The starting rows include the cage's street rows 4 and 5 and a row under the shaft top. T
    // must leave the cage only at row 6, and B only at SHAFT 20.
    for (const char* key : {"T", "B"}) {
        for (float from : {4.0f, 5.0f, 6.0f, 7.0f, 15.0f}) {
            SCOPED_TRACE(std::string(key) + " from " + std::to_string(from));
            startGame();
            g.SHAFT = 20;
            standAt(40, 4);
            while (g.ELEV < from) press("2");
            ride(key);
            expectShaftFor(key[0] == 'T' ? 6 : 20);
        }
    }
}

// B costs 40 even when the cage is already at the bottom. For shaft 20 the offset becomes 10. For
// shaft 110 it is clamped to each layout's deepest offset.
TEST_F(MovementTest, BottomTakesTheCageToTheShaftDepthForFortyDollars) {
    struct Case {
        int16_t wide;
        float shaft, offy;
    };
    constexpr Case kCases[] = {
        {kWide, 20, 10},
        {kClassic, 20, 10},
        {kWide, 110, 98},
        {kClassic, 110, 100},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.wide) + " " + std::to_string(c.shaft));
        startGame(c.wide);
        standAt(40, 4);
        g.SHAFT = c.shaft;
        ride("B");
        EXPECT_EQ(g.Y, c.shaft);
        EXPECT_EQ(g.OFFY, c.offy);
        EXPECT_EQ(g.BANK, 1460);
        expectShaftFor(c.shaft);
        ride("B");  // already there: still charged
        EXPECT_EQ(g.BANK, 1420);
        expectShaftFor(c.shaft);
    }
    // From the bottom back to the top: the deep cage is cleared.
    ride("T");
    expectShaftFor(6);
}

// Both fares show on the side panel at once, not at its next redraw.
TEST_F(MovementTest, ChargedRidesShowTheNewBalanceAtOnce) {
    // From the street with SHAFT 60, stepping down with "2" costs 30, giving 1,470. The ride with
    // B costs 40, giving 1,460.
    struct Case {
        int16_t wide;
        const char* key;
        const char* balance;
    };
    constexpr Case kCases[] = {
        {kWide, "2", "$ 1,470.00"},
        {kClassic, "2", "$ 1,470.00"},
        {kWide, "B", "$ 1,460.00"},
        {kClassic, "B", "$ 1,460.00"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.wide) + " " + c.key);
        startGame(c.wide);
        standAt(40, 4);
        g.SHAFT = 60;
        // The panel is drawn first, so the old balance of 1,500 is on the canvas before the move.
        SHOWSTATUS(g);
        ASSERT_TRUE(testing::showsText(g.P.canvas, 10, g.P.HX, "$ 1,500.00", 10));
        if (c.key[0] == 'B')
            ride(c.key);
        else
            press(c.key);
        EXPECT_TRUE(testing::showsText(g.P.canvas, 10, g.P.HX, c.balance, 10));
    }
}

}  // namespace
}  // namespace quarlton
