/*
 * Tests PADPOLL, which reads the controller state from the headless backend and returns at most
 * one button number per call, or 0. A press is a button that goes down while the window has focus;
 * several new presses wait in a queue and come out lowest number first. A held direction repeats
 * 0.3 s after its press and at a 0.12 s rate after that. The poll that finds a controller is
 * always silent, and a controller lost from its slot is looked for elsewhere only after two
 * seconds. The fixture's helpers plug in a pad, set what is held, move the clock on and poll.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless_backend.h"
#include "platform/input.h"
#include "platform/pad.h"

namespace quarlton {
namespace {

// Button bits in the controller's state word, the same bits the first test's table maps to PAD_
// numbers.
constexpr uint16_t kDpadUp = 0x0001, kDpadRight = 0x0008, kButtonA = 0x1000, kButtonX = 0x4000;

class PadPoll : public ::testing::Test {
protected:
    // A controller in `slot`, found by a first (silent) poll with nothing held.
    void connect(int slot = 0) {
        backend.pads[slot] = PadState{};
        EXPECT_EQ(PADPOLL(p), 0);
        ASSERT_EQ(p.PADIDX, slot);
    }
    // Sets only the button bits; the trigger and both stick axes are zero.
    void hold(uint16_t buttons, int slot = 0) { backend.pads[slot] = PadState{buttons, 0, 0, 0}; }
    int16_t pollAfter(double ms) {
        backend.advanceMs(ms);
        return PADPOLL(p);
    }
    // Everything handed out by polls at one instant, until a poll gives nothing.
    std::vector<int16_t> drain() {
        std::vector<int16_t> out;
        while (int16_t b = PADPOLL(p)) out.push_back(b);
        return out;
    }

    HeadlessBackend backend;
    Platform p{backend};
};

// The trigger counts from 128 upward, and a stick axis only beyond 16384 either way, with positive
// ly meaning up. The stick gives one direction, that of its larger axis, with ties going to the
// vertical, and it adds to the d-pad. 0xF3FF holds every mapped button, and the 13 come out in
// rising number order.
TEST_F(PadPoll, ControllerInputsSetButtons) {
    struct Case {
        PadState state;
        std::vector<int16_t> buttons;
    };
    const Case cases[] = {
        {{0x0001, 0, 0, 0}, {PAD_UP}},
        {{0x0002, 0, 0, 0}, {PAD_DOWN}},
        {{0x0004, 0, 0, 0}, {PAD_LEFT}},
        {{0x0008, 0, 0, 0}, {PAD_RIGHT}},
        {{0x0010, 0, 0, 0}, {PAD_START}},
        {{0x0020, 0, 0, 0}, {PAD_BACK}},
        {{0x00C0, 0, 0, 0}, {}},  // stick clicks mean nothing
        {{0x0100, 0, 0, 0}, {PAD_LB}},
        {{0x0200, 0, 0, 0}, {PAD_RB}},
        {{0x1000, 0, 0, 0}, {PAD_A}},
        {{0x2000, 0, 0, 0}, {PAD_B}},
        {{0x4000, 0, 0, 0}, {PAD_X}},
        {{0x8000, 0, 0, 0}, {PAD_Y}},
        {{0, 127, 0, 0}, {}},
        {{0, 128, 0, 0}, {PAD_RT}},
        {{0, 0, 16384, 0}, {}},
        {{0, 0, 16385, 0}, {PAD_RIGHT}},
        {{0, 0, -16385, 0}, {PAD_LEFT}},
        {{0, 0, 0, 16385}, {PAD_UP}},
        {{0, 0, 0, -16384}, {}},
        {{0, 0, 0, -16385}, {PAD_DOWN}},
        {{0, 0, -20000, 20000}, {PAD_UP}},     // a tie goes to the vertical
        {{0, 0, 20001, -20000}, {PAD_RIGHT}},  // the larger axis wins
        {{0, 0, 30000, 100}, {PAD_RIGHT}},
        {{0x0008, 0, 0, 20000}, {PAD_UP, PAD_RIGHT}},  // stick adds to the d-pad
        {{0xF3FF, 255, 0, 0},
         {PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT, PAD_A, PAD_B, PAD_X, PAD_Y, PAD_LB, PAD_RB, PAD_RT,
          PAD_START, PAD_BACK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "buttons " << c.state.buttons << " trigger " << int(c.state.rightTrigger)
                     << " stick " << c.state.lx << "," << c.state.ly);
        // A fresh backend and platform for each row, so no queued press or repeat from an earlier
        // row can leak in.
        HeadlessBackend b;
        Platform q{b};
        b.pads[0] = PadState{};
        // This poll finds the controller in slot 0 with nothing held.
        ASSERT_EQ(PADPOLL(q), 0);
        b.pads[0] = c.state;
        b.advanceMs(17);
        std::vector<int16_t> out;
        while (int16_t button = PADPOLL(q)) out.push_back(button);
        EXPECT_EQ(out, c.buttons);
    }
}

TEST_F(PadPoll, PressesTogetherComeOutOnePerPollLowestFirst) {
    connect();
    // A and X go down in the same poll; A has the lower number, so it comes out first.
    hold(kButtonX | kButtonA);
    EXPECT_EQ(pollAfter(17), PAD_A);
    hold(0);  // a queued press survives its release
    EXPECT_EQ(pollAfter(17), PAD_X);
    EXPECT_EQ(pollAfter(17), 0);
}

TEST_F(PadPoll, ButtonHeldWhenFoundIsNotAPress) {
    // A is already down when the controller is found, so it only becomes a press after being let
    // go and pressed again.
    hold(kButtonA);
    EXPECT_EQ(PADPOLL(p), 0);
    EXPECT_EQ(p.PADIDX, 0);
    EXPECT_EQ(pollAfter(17), 0);
    hold(0);
    EXPECT_EQ(pollAfter(17), 0);
    hold(kButtonA);
    EXPECT_EQ(pollAfter(17), PAD_A);
}

// The first repeat comes 300 ms after the press (17 + 280 + 20 ms), and the A press in between
// neither stops the repeat nor resets its timing. The next repeat shows up 130 ms later, at the
// first poll after the 0.12 s rate has run out.
TEST_F(PadPoll, HeldDirectionRepeatsAndOtherPressesDoNotStopIt) {
    connect();
    hold(kDpadRight);
    EXPECT_EQ(pollAfter(17), PAD_RIGHT);
    EXPECT_EQ(pollAfter(280), 0);
    EXPECT_EQ(pollAfter(20), PAD_RIGHT);  // 0.3 s after the press
    hold(kDpadRight | kButtonA);
    EXPECT_EQ(pollAfter(10), PAD_A);
    EXPECT_EQ(pollAfter(100), 0);
    EXPECT_EQ(pollAfter(20), PAD_RIGHT);  // 0.12 s after the last repeat
    EXPECT_EQ(pollAfter(110), 0);
    EXPECT_EQ(pollAfter(20), PAD_RIGHT);
    hold(kButtonA);
    // Only releasing the direction ends its repeat; A still held does not keep it going.
    EXPECT_EQ(pollAfter(500), 0);  // let go: the repeat ends
}

TEST_F(PadPoll, NewDirectionTakesOverTheRepeat) {
    connect();
    hold(kDpadRight);
    EXPECT_EQ(pollAfter(17), PAD_RIGHT);
    hold(kDpadRight | kDpadUp);
    // UP is pressed while RIGHT is still held, so UP now repeats, again 0.3 s after its own press
    // (280 + 30 ms) and 130 ms after that.
    EXPECT_EQ(pollAfter(100), PAD_UP);
    EXPECT_EQ(pollAfter(280), 0);
    EXPECT_EQ(pollAfter(30), PAD_UP);
    EXPECT_EQ(pollAfter(130), PAD_UP);
}

// Without focus nothing is a press, and buttons held when focus comes back must be let go before
// they count again.
TEST_F(PadPoll, FocusLossDropsTheRepeat) {
    connect();
    hold(kDpadRight);
    EXPECT_EQ(pollAfter(17), PAD_RIGHT);
    backend.focus = false;
    EXPECT_EQ(pollAfter(400), 0);
    hold(kDpadRight | kButtonA);  // pressed in the background: never a press
    EXPECT_EQ(pollAfter(17), 0);
    backend.focus = true;
    EXPECT_EQ(pollAfter(17), 0);
    EXPECT_EQ(pollAfter(400), 0);
    hold(0);
    EXPECT_EQ(pollAfter(17), 0);
    hold(kDpadRight);
    EXPECT_EQ(pollAfter(17), PAD_RIGHT);
}

// The day clock wraps at 86400 s. The repeat due just past midnight comes at the first poll after
// the wrap, 50 ms early rather than held back, and the next one follows at the normal rate.
TEST_F(PadPoll, RepeatDueAcrossMidnightIsNotPutOff) {
    backend.startOfDaySeconds = 86400 - 0.2;
    connect();
    hold(kDpadRight);
    EXPECT_EQ(PADPOLL(p), PAD_RIGHT);      // next repeat due at 86400.1
    EXPECT_EQ(pollAfter(250), PAD_RIGHT);  // the clock now reads 0.05
    EXPECT_EQ(pollAfter(100), 0);
    EXPECT_EQ(pollAfter(30), PAD_RIGHT);
}

// Losing the controller clears PADIDX at once. The search finds the controller in slot 2 only once
// 2000 ms have passed, and that poll gives nothing. The old RIGHT does not repeat, and A held
// through the search needs a fresh press.
TEST_F(PadPoll, ControllerMovedToAnotherSlotIsFoundAfterTwoSeconds) {
    connect(0);
    hold(kDpadRight);
    EXPECT_EQ(pollAfter(17), PAD_RIGHT);
    backend.pads[0].reset();
    EXPECT_EQ(pollAfter(17), 0);
    EXPECT_EQ(p.PADIDX, -1);
    EXPECT_EQ(PADPRESENT(p), 0);
    hold(kButtonA, 2);
    EXPECT_EQ(pollAfter(1000), 0);
    EXPECT_EQ(pollAfter(980), 0);
    EXPECT_EQ(p.PADIDX, -1);
    EXPECT_EQ(pollAfter(20), 0);  // found, but the finding poll is silent
    EXPECT_EQ(p.PADIDX, 2);
    EXPECT_EQ(PADPRESENT(p), -1);
    EXPECT_EQ(pollAfter(500), 0);  // no repeat of the old direction either
    hold(0, 2);
    EXPECT_EQ(pollAfter(17), 0);
    hold(kButtonA, 2);
    EXPECT_EQ(pollAfter(17), PAD_A);
}

// A script containing a pad item stops the real controller from being found or read. PADPRESENT
// then follows SCRIPTPAD alone.
TEST_F(PadPoll, ScriptReplacesTheController) {
    p.SCRIPT = "{PAD A}";
    hold(kButtonA);
    EXPECT_EQ(PADPOLL(p), 0);
    hold(0);
    EXPECT_EQ(pollAfter(17), 0);
    hold(kButtonA);
    EXPECT_EQ(pollAfter(17), 0);
    EXPECT_EQ(p.PADIDX, -1);
    p.SCRIPTPAD = -1;
    EXPECT_EQ(PADPRESENT(p), -1);
    p.SCRIPTPAD = 0;
    EXPECT_EQ(PADPRESENT(p), 0);
}

}  // namespace
}  // namespace quarlton
