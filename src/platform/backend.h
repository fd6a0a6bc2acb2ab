#pragma once

#include <cstdint>
#include <string>

#include "platform/changed_area.h"
#include "platform/image.h"

namespace quarlton {

// What one controller slot reports, in the fields the game reads.
struct PadState {
    uint16_t buttons = 0;      // d-pad up 0x0001 ... Y 0x8000
    uint8_t rightTrigger = 0;  // 0-255
    int16_t lx = 0;            // left stick, x to the right
    int16_t ly = 0;            // left stick, y positive upwards
};

// A window rectangle: left, top, right, bottom.
struct WinRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Everything the platform layer needs from the machine. The real program uses
// the SDL backend; tests use the headless one, whose clock is virtual.
class Backend {
public:
    virtual ~Backend() = default;

    // Window and picture.
    virtual void openWindow(int width, int height, const std::string& caption) = 0;
    // Shows the picture; only `changed` differs from what was shown last.
    virtual void present(const Image& picture, const ChangedArea& changed) = 0;
    // Handles window events (keys, focus, resizing, Alt+Enter). Closing the
    // window ends the program (throws ProgramEnd).
    virtual void pumpEvents() = 0;
    virtual bool hasFocus() = 0;

    // Window placement: a handle of 0 means no window exists yet. The two
    // rectangle queries and the move return 0 on failure.
    virtual bool desktopSize(int& width, int& height) = 0;
    virtual uintptr_t windowHandle() = 0;
    virtual int getWindowRect(uintptr_t handle, WinRect& rect) = 0;
    virtual int getClientRect(uintptr_t handle, WinRect& rect) = 0;
    virtual int setWindowPos(uintptr_t handle, int x, int y, int width, int height,
                             unsigned flags) = 0;

    // Keyboard: the next waiting key string, "" when none (never waits).
    virtual std::string readKey() = 0;

    // Controller slot 0-3: true with the state filled when one is connected.
    virtual bool padRead(int slot, PadState& state) = 0;

    // Clocks: a monotonic clock in milliseconds, and local time of day in
    // seconds since midnight (to a thousandth of a second).
    virtual double monotonicMs() = 0;
    virtual double secondsSinceMidnight() = 0;
    virtual void sleepMs(double ms) = 0;

    // Sound: square-wave tones appended to one queue that plays while the game
    // goes on, and the system beep (900 Hz, 500 ms; the caller waits for it).
    virtual void queueTone(double hz, double seconds) = 0;
    virtual double queuedSeconds() = 0;
    virtual void beep() = 0;

    // The fault report's message box (where a window exists).
    virtual void showFault(const std::string& title, const std::string& text) = 0;
};

}  // namespace quarlton
