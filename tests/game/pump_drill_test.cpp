/*
 * Tests PUMPDRILL. With K set to "P", the bucket clears water; with "D", the drill clears granite.
 * In both, the direction is read from keys queued on the headless backend. Each case sets the
 * tools, position and key, then checks the charge, message, colour, beep, the final K, and that
 * only a charged cell changes, turning to tunnel.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game/globals.h"
#include "game/mine/mine.h"
#include "mine_fixture.h"
#include "platform/input.h"

namespace quarlton {
namespace {

struct PumpCase {
    const char* name;
    const char* command;  // "P" or "D"
    bool bucket, pump, drill;
    float x, y;
    const char* key;  // the direction typed; "" when none is read
    // A bank equal to 1000 means nothing was charged. The test also uses this to expect no changed
    // cell.
    float bank;       // after, from 1000
    const char* message;
    float colour;
    bool beeps;
};

// The player at (x, y) with water on his left, granite on his right,
// granite above and unexplored rock below.
class PumpDrill : public MineFixture, public ::testing::WithParamInterface<PumpCase> {
protected:
    void SetUp() override {
        startGame();
        INPUTINIT(g.P);
    }
    // Water is on the left, granite on the right, granite above unless the player is at row 6, and
    // dark rock below. So a key such as "2" aims at rock neither tool clears.
    void surround(float x, float y) {
        if (x > 1) g.M(x - 1, y) = TILE_WATER;
        if (x < 40) g.M(x + 1, y) = TILE_GRANITE;
        if (y > 6) g.M(x, y - 1) = TILE_GRANITE;
        g.M(x, y + 1) = TILE_DARK;
    }
};

TEST_P(PumpDrill, ClearsTheTargetInTheDirectionAsked) {
    const PumpCase& c = GetParam();
    g.INV[SLOT_BUCKET] = c.bucket ? TILE_BUCKET : 0;
    g.INV[SLOT_PUMP] = c.pump ? TILE_PUMP : 0;
    g.INV[SLOT_DRILL] = c.drill ? TILE_DRILL : 0;
    standAt(c.x, c.y);
    // In the shaft at column 40 the surroundings are not set, because the command is refused
    // before any direction.
    if (c.x != 40) surround(c.x, c.y);
    g.BANK = 1000;
    g.K = c.command;
    // Setting SFX to -1 marks that no sound was set, so a beep can be told apart from none.
    g.SFX = -1;
    const MapGrid before = g.M;
    // When no key should be read, a "Z" is queued. If it is still queued afterwards, that proves
    // the command stopped before reading.
    const std::string typed = *c.key ? c.key : "Z";
    backend.pushKey(typed);
    PUMPDRILL(g);

    EXPECT_EQ(g.BANK, c.bank);
    EXPECT_EQ(g.MS, c.message);
    EXPECT_EQ(g.MSCOL, c.colour);
    EXPECT_EQ(g.SFX, c.beeps ? SFX_BEEP : -1);
    EXPECT_EQ(g.X, c.x);
    EXPECT_EQ(g.Y, c.y);
    if (*c.key) {
        EXPECT_TRUE(backend.keys.empty());
        // The key read is stored in K uppercased, so "y" becomes "Y".
        EXPECT_EQ(g.K, std::string(1, static_cast<char>(std::toupper(c.key[0]))));
    } else {
        EXPECT_EQ(backend.keys.size(), 1u);  // no key was read
        EXPECT_EQ(g.K, c.command);
    }
    // Only a charged cell changes, and it becomes tunnel.
    int changed = 0;
    for (int col = 0; col <= 40; ++col) {
        for (int row = 0; row <= 120; ++row) {
            if (g.M(col, row) == before(col, row)) continue;
            ++changed;
            EXPECT_EQ(g.M(col, row), TILE_TUNNEL);
        }
    }
    // Pump with a pump costs 50, with only a bucket 150, and the drill costs 150. Each charge
    // clears exactly one cell.
    EXPECT_EQ(changed, c.bank != 1000 ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PumpDrill, ::testing::Values(
    PumpCase{"pump_with_water_pump", "P", true, true, false, 20, 50, "4", 950, "Press the ;direction?;", 9, false},
    PumpCase{"pump_bucket_only", "P", true, false, false, 20, 50, "4", 850, "Press the ;direction?;", 9, false},
    PumpCase{"pump_at_granite", "P", true, true, false, 20, 50, "6", 1000, "Press the ;direction?;", 9, false},
    PumpCase{"pump_without_bucket", "P", false, true, true, 20, 50, "", 1000, " You need ; a bucket.;", 15, false},
    PumpCase{"drill_right", "D", false, false, true, 20, 50, "6", 850, "Press the ;direction?;", 9, false},
    PumpCase{"drill_up", "D", false, false, true, 20, 50, "8", 850, "Press the ;direction?;", 9, false},
    PumpCase{"drill_at_water", "D", false, false, true, 20, 50, "4", 1000, "Press the ;direction?;", 9, false},
    PumpCase{"drill_at_rock", "D", false, false, true, 20, 50, "2", 1000, "Press the ;direction?;", 9, false},
    PumpCase{"drill_into_crust", "D", false, false, true, 20, 6, "8", 1000, "Press the ;direction?;", 9, false},
    PumpCase{"drill_without_drill", "D", true, true, false, 20, 50, "", 1000, " You have ; no drill.;", 15, false},
    PumpCase{"other_key_beeps", "D", false, false, true, 20, 50, "y", 1000, "Press the ;direction?;", 9, true},
    PumpCase{"digit_not_a_direction", "P", true, true, false, 20, 50, "5", 1000, "Press the ;direction?;", 9, true},
    PumpCase{"on_the_street", "P", true, true, true, 20, 4, "", 1000, "Not Here! ;", 15, false},
    PumpCase{"in_the_shaft", "D", true, true, true, 40, 50, "", 1000, "Not Here! ;", 15, false},
    PumpCase{"street_before_tools", "D", false, false, false, 20, 4, "", 1000, "Not Here! ;", 15, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PumpDrill, KeyStaysAndChargeMayOverdraw) {
    // A bank of 100 minus the drill's 150 must leave -50, so the charge is made even without
    // enough money.
    g.INV[SLOT_DRILL] = TILE_DRILL;
    standAt(20, 50);
    surround(20, 50);
    g.BANK = 100;
    g.K = "D";
    // The right-arrow key is stored in K as "6", the same as the digit.
    backend.pushKey(kKeyRight);
    PUMPDRILL(g);
    EXPECT_EQ(g.K, "6");
    EXPECT_EQ(g.BANK, -50);
    EXPECT_EQ(g.M(21, 50), TILE_TUNNEL);

    g.K = "D";
    // A lowercase letter that is not a direction is kept as "T" and charges nothing.
    backend.pushKey("t");
    PUMPDRILL(g);
    EXPECT_EQ(g.K, "T");
    EXPECT_EQ(g.BANK, -50);
}

}  // namespace
}  // namespace quarlton
