#include "platform/sdl/sdl_audio.h"

#include <cmath>

#include "platform/sdl/quiet_error_output.h"

namespace quarlton {

namespace {
constexpr float kVolume = 0.12f;
constexpr double kBeepHz = 900;
constexpr double kBeepSeconds = 0.5;

// One step of a square wave; phase runs from 0 to 1.
float squareStep(double& phase, double hz, int rate) {
    float value = phase < 0.5 ? kVolume : -kVolume;
    phase += hz / rate;
    if (phase >= 1) phase -= std::floor(phase);
    return value;
}
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 2048;  // about 46 ms: few wake-ups, still prompt
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    {
        // Without a sound card, ALSA would list its failed steps for the player.
        const QuietErrorOutput quiet;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device_ == 0) return;  // silent, with the same timing
    rate_ = have.freq;
    // A new device starts paused, and stays so until there is something to play.
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::queueTone(double hz, double seconds) {
    if (device_ == 0 || seconds <= 0) return;
    {
        std::lock_guard lock(mutex_);
        if (tones_.empty()) {
            queuedExact_ = 0;
            queuedWhole_ = 0;
        }
        queuedExact_ += seconds * rate_;
        long whole = std::lround(queuedExact_);
        long samples = whole - queuedWhole_;
        queuedWhole_ = whole;
        if (samples > 0) tones_.push_back({hz, samples});
        quiet_ = false;
    }
    resume();
}

void SdlAudio::beep() {
    if (device_ == 0) return;
    {
        std::lock_guard lock(mutex_);
        beepLeft_ = std::lround(kBeepSeconds * rate_);
        beepPhase_ = 0;
        quiet_ = false;
    }
    resume();
}

void SdlAudio::resume() {
    if (!paused_) return;
    {
        // The device's thread does not call back while it is paused; the
        // lock only makes sure it sees the wave start afresh.
        std::lock_guard lock(mutex_);
        phase_ = 0;
    }
    SDL_PauseAudioDevice(device_, 0);
    paused_ = false;
}

void SdlAudio::pauseWhenQuiet() {
    if (device_ == 0 || paused_) return;
    {
        std::lock_guard lock(mutex_);
        if (!quiet_) return;
    }
    // Only this thread queues sound, so nothing starts in between. The lock
    // is let go first: SDL waits for the device's thread, which may want it.
    SDL_PauseAudioDevice(device_, 1);
    paused_ = true;
}

bool SdlAudio::playedOut() const {
    std::lock_guard lock(mutex_);
    return tones_.empty() && beepLeft_ <= 0;
}

void SdlAudio::callback(void* self, Uint8* stream, int length) {
    static_cast<SdlAudio*>(self)->fill(reinterpret_cast<float*>(stream),
                                       length / static_cast<int>(sizeof(float)));
}

void SdlAudio::fill(float* out, int count) {
    std::lock_guard lock(mutex_);
    // Paused only after a whole buffer of silence: the wave never stops short.
    const bool silent = tones_.empty() && beepLeft_ <= 0;
    if (silent) quiet_ = true;
    // Tones above hearing are kept as silence of the same length.
    const double audible = rate_ * 0.45;
    for (int i = 0; i < count; ++i) {
        float value = 0;
        if (!tones_.empty()) {
            Tone& tone = tones_.front();
            if (tone.hz > 0 && tone.hz < audible) value += squareStep(phase_, tone.hz, rate_);
            if (--tone.samples <= 0) tones_.pop_front();
        }
        if (beepLeft_ > 0) {
            value += squareStep(beepPhase_, kBeepHz, rate_);
            --beepLeft_;
        }
        out[i] = value;
    }
}

}  // namespace quarlton
