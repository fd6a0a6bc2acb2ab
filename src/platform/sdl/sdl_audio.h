#pragma once

#include <SDL.h>

#include <deque>
#include <mutex>

namespace quarlton {

// A square-wave voice with one tone queue, like a PC speaker, plus the
// system beep. Without a sound device everything is accepted and nothing
// sounds; the game's timing does not depend on the device.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return device_ != 0; }
    void queueTone(double hz, double seconds);
    void beep();

private:
    struct Tone {
        double hz;
        long samples;
    };
    static void callback(void* self, Uint8* stream, int length);
    void fill(float* out, int count);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::mutex mutex_;  // guards everything below; the device's thread plays it
    std::deque<Tone> tones_;
    double queuedExact_ = 0;  // samples asked for, so rounding never adds up
    long queuedWhole_ = 0;
    double phase_ = 0;
    long beepLeft_ = 0;
    double beepPhase_ = 0;
};

}  // namespace quarlton
