/*
 * Runs TURNLOOP and GETKEY from the starting state with a lit lantern whose timer doubles as a
 * turn counter. Each turn that reaches its end lowers LANTERNT by one, so turnsPlayed is 100 minus
 * the timer. Tests queue keys ending in "X", which ends the game once its turn is over. They then
 * check the key mapping, the health and bank limits, elevator rides, the quiet toggle, what the
 * key after "H" or "P" does, and how the lantern and torch timers run out.
 */
#include "game/turn_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/globals.h"
#include "game/mine/mine.h"
#include "game/view/view.h"
#include "game_folder.h"
#include "key_feed.h"
#include "platform/input.h"
#include "platform/layout.h"

namespace quarlton {
namespace {

using testing::KeyFeed;
using testing::runUntilEnd;

// At 100 the lantern cannot run out within the few turns a test plays, so LANTERNT falls by
// exactly one each turn.
constexpr float kTurnCounter = 100;  // a lantern timer far from running out

// A game in its starting state, without the title and help pages.
class TurnLoop : public ::testing::Test {
protected:
    void SetUp() override {
        g.P.env = [](const std::string&) { return std::string(); };
        g.P.DATADIR = folder.path();  // the end of the game shows the table
        INPUTINIT(g.P);
        GFXINIT(g.P, -1);
        MAKEFIGURES(g);
        setStartingValues(g);
        g.LANTERNT = kTurnCounter;
        g.INV[SLOT_LANTERN] = TILE_LANTERN;
        g.LIGHT = 20;
    }
    void play(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) backend.pushKey(key);
        runUntilEnd([&] { TURNLOOP(g); });
    }
    // Turns that ran to their end (the lantern counts down once in each).
    int turnsPlayed() const { return static_cast<int>(kTurnCounter - g.LANTERNT); }

    testing::GameFolder folder;
    KeyFeed backend;
    Game g{backend};
};

struct KeyCase {
    std::string typed;
    std::string k;
};

class TurnLoopGetKey : public TurnLoop, public ::testing::WithParamInterface<KeyCase> {};

// Letters become upper case, other printable characters stay as they are, arrows become the keypad
// digits 4, 6, 8 and 2, and two-byte keys starting with NUL become "*".
TEST_P(TurnLoopGetKey, KeyBecomesOneCharacter) {
    backend.pushKey(GetParam().typed);
    GETKEY(g);
    EXPECT_EQ(g.K, GetParam().k);
}

// The NUL-led keys are built with length 2; otherwise the string would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(Keys, TurnLoopGetKey,
                         ::testing::Values(KeyCase{"a", "A"}, KeyCase{"x", "X"}, KeyCase{"Y", "Y"},
                                           KeyCase{"0", "0"}, KeyCase{"?", "?"}, KeyCase{"{", "{"},
                                           KeyCase{kKeyLeft, "4"}, KeyCase{kKeyRight, "6"},
                                           KeyCase{kKeyUp, "8"}, KeyCase{kKeyDown, "2"},
                                           KeyCase{std::string("\0;", 2), "*"},    // F1
                                           KeyCase{std::string("\0G", 2), "*"}));  // Home

struct LimitCase {
    float health, bank;
    bool ends;
};

class TurnLoopLimits : public TurnLoop, public ::testing::WithParamInterface<LimitCase> {};

// Health 0 and bank -100 still play; only -0.5 or -100.5 end the game before the first turn's
// timers run.
TEST_P(TurnLoopLimits, GameEndsOnlyBelowTheLimits) {
    g.HEALTH = GetParam().health;
    g.BANK = GetParam().bank;
    play({"0", "X", "Q"});
    // An end in the first turn comes before its timers; otherwise the turn
    // that reads "X" still runs to its end, and "Q" is never a turn.
    EXPECT_EQ(turnsPlayed(), GetParam().ends ? 0 : 2);
    // Sound stays on in every case, so the "Q" was never acted on.
    EXPECT_EQ(g.SOUNDON, 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, TurnLoopLimits,
                         ::testing::Values(LimitCase{0, 1500, false}, LimitCase{-0.5f, 1500, true},
                                           LimitCase{100, -100, false},
                                           LimitCase{100, -100.5f, true}));

struct RideCase {
    float column;
    std::string key;
    bool rides;
};

class TurnLoopElevator : public TurnLoop, public ::testing::WithParamInterface<RideCase> {};

// Column 40 is the shaft: "B" rides only from there, "T" rides from column 35 too, and a
// lower-case "b" away from the shaft does not ride.
TEST_P(TurnLoopElevator, BottomOnlyFromTheShaftTopFromAnywhere) {
    g.X = GetParam().column;
    g.M(40, 3) = TILE_GOLD;  // a marker the ride clears away with the cage
    play({GetParam().key, "X"});
    // A ride shows as the cage leaving row 4 or the marker at (40, 3) being cleared.
    const bool rode = g.ELEV != 4 || g.M(40, 3) != TILE_GOLD;
    EXPECT_EQ(rode, GetParam().rides);
    // Whether or not the ride happened, both the key's turn and the "X" turn finish.
    EXPECT_EQ(turnsPlayed(), 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, TurnLoopElevator,
                         ::testing::Values(RideCase{35, "B", false}, RideCase{40, "B", true},
                                           RideCase{35, "T", true}, RideCase{35, "b", false}));

TEST_F(TurnLoop, QuietSwitchesTheSoundOff) {
    play({"q", "X"});
    EXPECT_EQ(g.SOUNDON, 0);
}

TEST_F(TurnLoop, QuietTwiceRestoresTheSound) {
    play({"Q", "Q", "X"});
    EXPECT_EQ(g.SOUNDON, 1);
}

// The help turn reads one more key; the arrow read there moves nothing, so X stays 35 and the
// three turns are H, Q and X.
TEST_F(TurnLoop, AfterHelpAnArrowIsConsumed) {
    play({"H", kKeyRight, "Q", "X"});
    EXPECT_EQ(g.MSGL[10], "  Help!!  ");
    EXPECT_EQ(g.MSGC[10], 10);
    EXPECT_EQ(g.X, 35);
    EXPECT_EQ(turnsPlayed(), 3);
    EXPECT_EQ(g.SOUNDON, 0);  // the loop went on to the next key
}

// The "x" read in the help turn ends the game when that turn ends, so "Q" is never reached.
TEST_F(TurnLoop, AfterHelpAnXEndsTheGameAfterThatTurn) {
    play({"H", "x", "Q"});
    EXPECT_EQ(turnsPlayed(), 1);
    EXPECT_EQ(g.SOUNDON, 1);
}

// A "Y" read after help is carried out in that same turn, so with the "X" turn, two turns end.
TEST_F(TurnLoop, AfterHelpAYBlastsInTheSameTurn) {
    // The dynamite's refusal is what shows that it was tried.
    g.INV[SLOT_TORCH] = 0;
    play({"H", "Y", "X"});
    EXPECT_EQ(g.MSGL[9], " You need ");
    EXPECT_EQ(g.MSGL[10], " a torch! ");
    EXPECT_EQ(turnsPlayed(), 2);
}

// The "t" read for the pump's direction beeps and is then taken as the elevator key: the cage goes
// to 6 and the miner with it, within two turns.
TEST_F(TurnLoop, AfterPumpADirectionTIsRefusedAndRidesTheElevator) {
    g.INV[SLOT_BUCKET] = TILE_BUCKET;
    g.X = g.OLDX = 20;
    g.Y = g.OLDY = 50;
    g.ELEV = 4;
    play({"P", "t", "X"});
    EXPECT_EQ(g.SFX, SFX_BEEP);
    EXPECT_EQ(g.ELEV, 6);
    EXPECT_EQ(g.Y, 6);
    EXPECT_EQ(turnsPlayed(), 2);
}

struct LightCase {
    const char* name;
    float lantern, torch;
    int16_t lanternSlot, torchSlot;
    float light;
    float lanternAfter, torchAfter, lightAfter;
    int16_t lanternSlotAfter, torchSlotAfter;
};

class TurnLoopLights : public TurnLoop, public ::testing::WithParamInterface<LightCase> {};

// Sets both timers, both slots and the light, plays one turn, and compares all five afterwards.
TEST_P(TurnLoopLights, TimersCountDownAndRunOut) {
    const LightCase& c = GetParam();
    g.LANTERNT = c.lantern;
    g.TORCHT = c.torch;
    g.INV[SLOT_LANTERN] = c.lanternSlot;
    g.INV[SLOT_TORCH] = c.torchSlot;
    g.LIGHT = c.light;
    play({"X"});  // one turn
    EXPECT_EQ(g.LANTERNT, c.lanternAfter);
    EXPECT_EQ(g.TORCHT, c.torchAfter);
    EXPECT_EQ(g.LIGHT, c.lightAfter);
    EXPECT_EQ(g.INV[SLOT_LANTERN], c.lanternSlotAfter);
    EXPECT_EQ(g.INV[SLOT_TORCH], c.torchSlotAfter);
}

// A timer at 1 runs out to -1, emptying its slot and removing its light: 20 for the lantern and 10
// for the torch (30 - 20 = 10 in lantern_only); a timer at -1 stays -1, and in flooded_torch the
// torch's 10 is removed even though its slot was already empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnLoopLights,
    ::testing::Values(LightCase{"counting", 5, 3, 6, 8, 30, 4, 2, 30, 6, 8},
                      LightCase{"none", -1, -1, 0, 0, 0, -1, -1, 0, 0, 0},
                      LightCase{"both_out", 1, 1, 6, 8, 30, -1, -1, 0, 0, 0},
                      LightCase{"flooded_torch", -1, 1, 0, 0, 10, -1, -1, 0, 0, 0},
                      LightCase{"lantern_only", 1, 7, 6, 8, 30, -1, 6, 10, 0, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// Both timers run out in the same turn; the lantern's two lines come first in colour 2, then the
// torch's in colour 4.
TEST_F(TurnLoop, LanternGoesOutBeforeTheTorch) {
    g.LANTERNT = 1;
    g.TORCHT = 1;
    play({"X"});
    const std::vector<std::string> lines(g.MSGL.begin() + 7, g.MSGL.begin() + 11);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Lantern is", " used up. ", "The torch ", "is used up"}));
    EXPECT_EQ(g.MSGC[8], 2);
    EXPECT_EQ(g.MSGC[10], 4);
}

struct LanternLifeCase {
    int turns;  // turns played, the first one the turn of the purchase
    float timer;
    int16_t slot;
};

class TurnLoopLanternLife : public TurnLoop,
                            public ::testing::WithParamInterface<LanternLifeCase> {};

// Starting at 1999, the timer reads 1998 after one turn and 1 after 1998 turns; the 1999th turn
// runs it out to -1 and empties the slot.
TEST_P(TurnLoopLanternLife, BoughtLanternLastsTheTurnOfPurchasePlus1998) {
    // The store adds 2000 to -1 during the turn of the purchase.
    g.LANTERNT = 1999;
    // For one turn the list is empty, and "X" is the only key.
    std::vector<std::string> keys(static_cast<size_t>(GetParam().turns - 1), "0");
    keys.push_back("X");  // the last turn
    play(keys);
    EXPECT_EQ(g.LANTERNT, GetParam().timer);
    EXPECT_EQ(g.INV[SLOT_LANTERN], GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnLoopLanternLife,
                         ::testing::Values(LanternLifeCase{1, 1998, TILE_LANTERN},
                                           LanternLifeCase{1998, 1, TILE_LANTERN},
                                           LanternLifeCase{1999, -1, 0}));

}  // namespace
}  // namespace quarlton
