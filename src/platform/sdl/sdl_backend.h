#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/tone_queue.h"

namespace quarlton {

class SdlSystem;
class SdlVideo;
class SdlKeyboard;
class SdlControllers;
class SdlAudio;

// The local time of day of a moment (sdl_backend_posix.cpp, sdl_backend_windows.cpp).
std::tm localTimeOf(std::time_t moment);

// From here on SIGINT and SIGTERM end the program at once, as they would
// any other (one the program was started with ignored stays ignored), and
// the fault's message box, wherever the system shows it, goes with the
// program. Called right before the box is shown (sdl_backend_posix.cpp,
// sdl_backend_windows.cpp).
void letSignalsEndTheFaultBox();

// The real machine through SDL: window, keyboard, controllers, clock and
// sound. Video is required; sound and controllers are optional.
class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void openWindow(int width, int height, const std::string& caption) override;
    void present(const Image& picture, const ChangedArea& changed) override;
    void pumpEvents() override;
    bool hasFocus() override;

    bool desktopSize(int& width, int& height) override;
    uintptr_t windowHandle() override;
    int getWindowRect(uintptr_t handle, WinRect& rect) override;
    int getClientRect(uintptr_t handle, WinRect& rect) override;
    int setWindowPos(uintptr_t handle, int x, int y, int width, int height,
                     unsigned flags) override;

    std::string readKey() override;
    bool padRead(int slot, PadState& state) override;

    double monotonicMs() override;
    double secondsSinceMidnight() override;
    void sleepMs(double ms) override;

    void queueTone(double hz, double seconds) override;
    double queuedSeconds() override;
    void beep() override;

    void showFault(const std::string& title, const std::string& text) override;

    // The folder the program lies in, as the system tells it, ending in its
    // separator; "" when the system cannot tell. Needs no SdlBackend.
    static std::string programFolder();

    // The window and the sound device, for looking at what they did.
    const SdlVideo& video() const { return *video_; }
    const SdlAudio& audio() const { return *audio_; }

private:
    struct Borders {
        int top = 0, left = 0, bottom = 0, right = 0;
    };
    bool owns(uintptr_t handle) const;
    Borders borders() const;

    // Declared in the order they are set up; torn down in reverse.
    std::unique_ptr<SdlSystem> system_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlControllers> controllers_;
    std::unique_ptr<SdlKeyboard> keyboard_;
    std::unique_ptr<SdlVideo> video_;

    static constexpr double kPumpIntervalMs = 4;
    bool pumped_ = false;
    double lastPumpMs_ = 0;
    uint64_t clockStart_ = 0;
    double clockFrequency_ = 1;
    time_t localSecond_ = -1;  // the second whose time of day is below
    double localWholeSeconds_ = 0;
    ToneQueueClock toneClock_;
};

}  // namespace quarlton
