#include "platform/pad.h"

#include <array>
#include <cstdlib>

#include "platform/input.h"

namespace quarlton {
namespace {

constexpr double kSearchInterval = 2.0;  // seconds between searches for a controller
constexpr double kFirstRepeat = 0.3;
constexpr double kNextRepeat = 0.12;
constexpr int kStickDeadZone = 16384;  // a stick at exactly this is still centred
constexpr int kTriggerDown = 127;      // the right trigger counts above this

struct ButtonBit {
    uint16_t mask;
    int16_t button;
};

constexpr std::array<ButtonBit, 12> kButtonBits{{
    {0x0001, PAD_UP},
    {0x0002, PAD_DOWN},
    {0x0004, PAD_LEFT},
    {0x0008, PAD_RIGHT},
    {0x0010, PAD_START},
    {0x0020, PAD_BACK},
    {0x0100, PAD_LB},
    {0x0200, PAD_RB},
    {0x1000, PAD_A},
    {0x2000, PAD_B},
    {0x4000, PAD_X},
    {0x8000, PAD_Y},
}};

// The stick gives at most one direction, the larger axis winning; a tie goes
// to the vertical.
int16_t stickDirection(const PadState& s) {
    const int ax = std::abs(static_cast<int>(s.lx));
    const int ay = std::abs(static_cast<int>(s.ly));
    if (ax <= kStickDeadZone && ay <= kStickDeadZone) return 0;
    if (ax > ay) return s.lx < 0 ? PAD_LEFT : PAD_RIGHT;
    return s.ly > 0 ? PAD_UP : PAD_DOWN;
}

uint32_t buttonsDown(const PadState& s) {
    uint32_t set = 0;
    for (const ButtonBit& b : kButtonBits) {
        if (s.buttons & b.mask) set |= PADBIT(b.button);
    }
    if (s.rightTrigger > kTriggerDown) set |= PADBIT(PAD_RT);
    if (int16_t d = stickDirection(s)) set |= PADBIT(d);
    return set;
}

bool isDirection(int16_t button) { return button >= PAD_UP && button <= PAD_RIGHT; }

}  // namespace

uint32_t PADBIT(int16_t button) { return uint32_t{1} << (button - 1); }

int16_t PADPRESENT(const Platform& p) { return p.PADIDX >= 0 ? -1 : p.SCRIPTPAD; }

int16_t PADPOLL(Platform& p) {
    // A scripted run replaces the controller altogether.
    if (!p.SCRIPT.empty()) return 0;

    const double t = p.backend.secondsSinceMidnight();
    if (t < p.LASTT) {
        // Past midnight: don't put a due repeat or search off by a day.
        p.RPTAT = t;
        p.SCANAT = t;
    }
    p.LASTT = t;

    PadState state;
    bool firstPoll = false;
    if (p.PADIDX < 0) {
        if (t < p.SCANAT) return 0;
        p.SCANAT = t + kSearchInterval;
        for (int slot = 0; slot < 4; ++slot) {
            if (p.backend.padRead(slot, state)) {
                p.PADIDX = static_cast<int16_t>(slot);
                firstPoll = true;
                break;
            }
        }
        if (p.PADIDX < 0) return 0;
    } else if (!p.backend.padRead(p.PADIDX, state)) {
        p.PADIDX = -1;
        p.HELD = 0;
        p.PEND = 0;
        p.RPTB = 0;
        p.SCANAT = t + kSearchInterval;
        return 0;
    }

    const uint32_t now = buttonsDown(state);

    // Buttons already held when the controller turns up, or pressed while
    // another window has the focus, never count as presses.
    if (!p.backend.hasFocus() || firstPoll) {
        p.HELD = now;
        p.PEND = 0;
        p.RPTB = 0;
        return 0;
    }

    p.PEND |= now & ~p.HELD;
    p.HELD = now;

    if (p.RPTB > 0 && !(now & PADBIT(p.RPTB))) p.RPTB = 0;

    if (p.PEND != 0) {
        int16_t b = 1;
        while (!(p.PEND & PADBIT(b))) ++b;
        p.PEND &= ~PADBIT(b);
        if (isDirection(b)) {
            p.RPTB = b;
            p.RPTAT = t + kFirstRepeat;
        }
        return b;
    }

    if (p.RPTB > 0 && t >= p.RPTAT) {
        p.RPTAT = t + kNextRepeat;
        return p.RPTB;
    }
    return 0;
}

}  // namespace quarlton
