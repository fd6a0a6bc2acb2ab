#pragma once

#include <SDL.h>

#include <deque>
#include <mutex>

namespace quarlton {

// A square-wave voice with one tone queue, like a PC speaker, plus the
// system beep. Without a sound device everything is accepted and nothing
// sounds; the game's timing does not depend on the device.
//
// The device is paused while there is nothing to play: a tone or the beep
// resumes it, and the game's thread pauses it again once it has played out.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return device_ != 0; }
    void queueTone(double hz, double seconds);
    void beep();
    // Pauses the device when all has been played and silence has followed.
    // Never from the device's own thread.
    void pauseWhenQuiet();
    SDL_AudioStatus status() const {
        return device_ != 0 ? SDL_GetAudioDeviceStatus(device_) : SDL_AUDIO_STOPPED;
    }
    // Whether every tone and the beep have been played.
    bool playedOut() const;

private:
    struct Tone {
        double hz;
        long samples;
    };
    static void callback(void* self, Uint8* stream, int length);
    void fill(float* out, int count);
    void resume();

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    bool paused_ = true;        // the game's thread alone pauses and resumes
    mutable std::mutex mutex_;  // guards everything below; the device's thread plays it
    std::deque<Tone> tones_;
    double queuedExact_ = 0;  // samples asked for, so rounding never adds up
    long queuedWhole_ = 0;
    double phase_ = 0;
    long beepLeft_ = 0;
    double beepPhase_ = 0;
    bool quiet_ = false;  // a whole buffer of silence went out since the last sound
};

}  // namespace quarlton
