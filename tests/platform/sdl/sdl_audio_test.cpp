#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl_fixture.h"

namespace quarlton {
namespace {

class SdlAudioTest : public testing::SdlBackendTest {
protected:
    SDL_AudioStatus status() const { return backend->audio().status(); }

    // Lets the game's thread handle its events until the device is paused,
    // which must not come before all was played; false if that never
    // happens (the bound is generous, not a measure).
    bool pausesOncePlayedOut() {
        for (int i = 0; i < 1000; ++i) {
            if (status() == SDL_AUDIO_PAUSED) return backend->audio().playedOut();
            pump();
        }
        return false;
    }
};

TEST_F(SdlAudioTest, TheDeviceIsPausedWhileThereIsNothingToPlay) {
    ASSERT_TRUE(backend->audio().hasDevice()) << SDL_GetError();
    EXPECT_EQ(status(), SDL_AUDIO_PAUSED) << "paused from the start";

    backend->queueTone(440, 0.1);
    backend->queueTone(0, 0.05);  // a rest plays too
    EXPECT_EQ(status(), SDL_AUDIO_PLAYING) << "a tone resumes it";
    EXPECT_TRUE(pausesOncePlayedOut()) << "paused again once the tones have played";

    backend->beep();
    EXPECT_EQ(status(), SDL_AUDIO_PLAYING) << "the beep resumes it";
    EXPECT_TRUE(pausesOncePlayedOut());
}

}  // namespace
}  // namespace quarlton
