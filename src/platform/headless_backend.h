#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/tone_queue.h"

namespace quarlton {

// A backend without window or sound card, for tests. Its clock is virtual:
// sleeping advances it at once, so waits cost no real time. Keys, controller
// states, focus and the desktop are set by the test; presented pictures,
// window moves and tones are recorded.
class HeadlessBackend : public Backend {
public:
    struct Tone {
        double hz;
        double seconds;
        double atMs;  // when it was queued
        bool beep;
    };

    void openWindow(int width, int height, const std::string& caption) override;
    void present(const Image& picture, const ChangedArea& changed) override;
    void pumpEvents() override {}
    bool hasFocus() override { return focus; }

    bool desktopSize(int& width, int& height) override;
    uintptr_t windowHandle() override { return windowOpen ? handle : 0; }
    int getWindowRect(uintptr_t h, WinRect& rect) override;
    int getClientRect(uintptr_t h, WinRect& rect) override;
    int setWindowPos(uintptr_t h, int x, int y, int width, int height, unsigned flags) override;

    std::string readKey() override;
    bool padRead(int slot, PadState& state) override;

    double monotonicMs() override { return nowMs; }
    double secondsSinceMidnight() override;
    void sleepMs(double ms) override;

    void queueTone(double hz, double seconds) override;
    double queuedSeconds() override { return toneClock.queuedSeconds(nowMs); }
    void beep() override;

    void showFault(const std::string& title, const std::string& text) override;

    // Test controls.
    void pushKey(const std::string& key) { keys.push_back(key); }
    void advanceMs(double ms) { nowMs += ms; }

    double nowMs = 0;
    double startOfDaySeconds = 12 * 3600.0;  // time of day at nowMs 0
    std::deque<std::string> keys;
    std::array<std::optional<PadState>, 4> pads{};
    bool focus = true;
    int desktopWidth = 1920, desktopHeight = 1080;
    bool windowOpen = false;
    uintptr_t handle = 1;
    std::string caption;
    WinRect outer{}, client{};
    int frameWidth = 16, frameHeight = 39;  // window frame around the client area
    struct Move {
        int x, y, width, height;
        unsigned flags;
    };
    std::vector<Move> moves;
    int presents = 0;
    ChangedArea lastChanged;
    // What a window would show: each present copies in only its changed
    // rectangles, as the real window uploads only them. A new picture size
    // starts it over with no colour at all (kNoColour), so a pixel that
    // never came with a changed rectangle stays wrong.
    static constexpr uint8_t kNoColour = 0xFF;
    Image window;
    double totalSleptMs = 0;
    std::vector<Tone> tones;
    ToneQueueClock toneClock;
    std::vector<std::string> faults;
};

}  // namespace quarlton
