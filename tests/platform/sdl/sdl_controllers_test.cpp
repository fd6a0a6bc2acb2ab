#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/input.h"
#include "platform/pad.h"
#include "sdl_fixture.h"

namespace quarlton {
namespace {

// A game controller that SDL makes up, plugged in while it lives.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test controller";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = SDL_JoystickOpen(index);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }
    // The virtual controller's buttons and axes are numbered as SDL's
    // game controller ones.
    void set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void set(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

class SdlControllersTest : public testing::SdlBackendTest {
protected:
    // What slot 0 reports once the backend has handled the controller's events.
    PadState slotZero() {
        pump();
        PadState state;
        EXPECT_TRUE(backend->padRead(0, state));
        return state;
    }
};

TEST_F(SdlControllersTest, ButtonsReadInTheXInputLayout) {
    struct Case {
        SDL_GameControllerButton button;
        uint16_t bit;
    };
    const Case kCases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
        {SDL_CONTROLLER_BUTTON_START, 0x0010},
        {SDL_CONTROLLER_BUTTON_BACK, 0x0020},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
        {SDL_CONTROLLER_BUTTON_A, 0x1000},
        {SDL_CONTROLLER_BUTTON_B, 0x2000},
        {SDL_CONTROLLER_BUTTON_X, 0x4000},
        {SDL_CONTROLLER_BUTTON_Y, 0x8000},
        // No XInput bit of their own.
        {SDL_CONTROLLER_BUTTON_GUIDE, 0},
        {SDL_CONTROLLER_BUTTON_MISC1, 0},
        {SDL_CONTROLLER_BUTTON_PADDLE1, 0},
        {SDL_CONTROLLER_BUTTON_TOUCHPAD, 0},
    };
    VirtualPad pad;
    EXPECT_EQ(slotZero().buttons, 0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        pad.set(c.button, true);
        EXPECT_EQ(slotZero().buttons, c.bit);
        pad.set(c.button, false);
        EXPECT_EQ(slotZero().buttons, 0);
    }
}

TEST_F(SdlControllersTest, StickAndTriggerReadAsXInputDoes) {
    VirtualPad pad;
    struct Case {
        int x, y;  // as SDL counts them: y downwards
        int16_t lx, ly;
    };
    for (const Case& c :
         {Case{20000, 0, 20000, 0}, Case{-32768, 0, -32768, 0}, Case{0, -16385, 0, 16385},
          Case{0, 16385, 0, -16385}, Case{0, -32768, 0, 32767}, Case{0, 32767, 0, -32767}}) {
        pad.set(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        pad.set(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        const PadState state = slotZero();
        EXPECT_EQ(state.lx, c.lx) << c.x << ", " << c.y;
        EXPECT_EQ(state.ly, c.ly) << c.x << ", " << c.y;
    }

    // The trigger's whole travel becomes 0-255.
    pad.set(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    EXPECT_EQ(slotZero().rightTrigger, 0);
    pad.set(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_EQ(slotZero().rightTrigger, 255);
    pad.set(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_EQ(slotZero().rightTrigger, 255) << "the left trigger is not read";
}

TEST_F(SdlControllersTest, ControllersKeepTheirSlotsWhilePluggedIn) {
    PadState state;
    auto first = std::make_unique<VirtualPad>();
    VirtualPad second;
    pump();
    EXPECT_TRUE(backend->padRead(0, state));
    EXPECT_TRUE(backend->padRead(1, state));
    EXPECT_FALSE(backend->padRead(2, state));

    first.reset();  // unplugged
    pump();
    EXPECT_FALSE(backend->padRead(0, state));
    second.set(SDL_CONTROLLER_BUTTON_A, true);
    pump();
    ASSERT_TRUE(backend->padRead(1, state)) << "the second stays in its slot";
    EXPECT_EQ(state.buttons, 0x1000);

    VirtualPad third;  // takes the lowest free slot
    pump();
    ASSERT_TRUE(backend->padRead(0, state));
    EXPECT_EQ(state.buttons, 0);
}

// Polled by the game: presses come out as button numbers, and a controller
// plugged out and in again is found by the next search.
TEST_F(SdlControllersTest, TheGameSeesPressesAndPlugging) {
    Platform p(*backend);
    auto pad = std::make_unique<VirtualPad>();
    pump();
    EXPECT_EQ(PADPOLL(p), 0) << "found: the first poll is silent";
    EXPECT_EQ(p.PADIDX, 0);

    struct Press {
        const char* what;
        SDL_GameControllerAxis axis;  // SDL_CONTROLLER_AXIS_INVALID for a button
        SDL_GameControllerButton button;
        int value;
        int16_t expected;
    };
    constexpr auto kNoAxis = SDL_CONTROLLER_AXIS_INVALID;
    constexpr auto kNoButton = SDL_CONTROLLER_BUTTON_INVALID;
    const Press kPresses[] = {
        {"A", kNoAxis, SDL_CONTROLLER_BUTTON_A, 1, PAD_A},
        {"BACK", kNoAxis, SDL_CONTROLLER_BUTTON_BACK, 1, PAD_BACK},
        {"stick at its threshold", SDL_CONTROLLER_AXIS_LEFTX, kNoButton, 16384, 0},
        {"stick past it to the right", SDL_CONTROLLER_AXIS_LEFTX, kNoButton, 16385, PAD_RIGHT},
        {"stick past it to the left", SDL_CONTROLLER_AXIS_LEFTX, kNoButton, -16385, PAD_LEFT},
        {"stick up", SDL_CONTROLLER_AXIS_LEFTY, kNoButton, -20000, PAD_UP},
        {"stick down", SDL_CONTROLLER_AXIS_LEFTY, kNoButton, 20000, PAD_DOWN},
        {"right trigger a quarter in", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kNoButton, -16384, 0},
        {"right trigger three quarters in", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kNoButton, 16384,
         PAD_RT},
    };
    for (const Press& press : kPresses) {
        SCOPED_TRACE(press.what);
        if (press.axis != kNoAxis) {
            pad->set(press.axis, press.value);
        } else {
            pad->set(press.button, press.value != 0);
        }
        pump();
        EXPECT_EQ(PADPOLL(p), press.expected);
        // Let go again, back to rest, so the next press is new.
        if (press.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            pad->set(press.axis, -32768);
        } else if (press.axis != kNoAxis) {
            pad->set(press.axis, 0);
        } else {
            pad->set(press.button, false);
        }
        pump();
        EXPECT_EQ(PADPOLL(p), 0);
    }

    // The whole route to the game's key: A in the mine view enters.
    pad->set(SDL_CONTROLLER_BUTTON_A, true);
    pump();
    EXPECT_EQ(KEYIN(p), "E");
    pad->set(SDL_CONTROLLER_BUTTON_A, false);

    pad.reset();  // unplugged
    pump();
    EXPECT_EQ(PADPOLL(p), 0);
    EXPECT_EQ(p.PADIDX, -1) << "lost";

    pad = std::make_unique<VirtualPad>();
    pad->set(SDL_CONTROLLER_BUTTON_X, true);
    pump();
    p.SCANAT = 0;  // the next search is due (2 s after the loss)
    EXPECT_EQ(PADPOLL(p), 0) << "found again, silent, with X held";
    EXPECT_EQ(p.PADIDX, 0);
    pad->set(SDL_CONTROLLER_BUTTON_X, false);
    pump();
    EXPECT_EQ(PADPOLL(p), 0);
    pad->set(SDL_CONTROLLER_BUTTON_X, true);
    pump();
    EXPECT_EQ(PADPOLL(p), PAD_X);
}

}  // namespace
}  // namespace quarlton
