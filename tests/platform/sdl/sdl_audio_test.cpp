#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl_fixture.h"

namespace quarlton {
namespace {

class SdlAudioTest : public testing::SdlBackendTest {
protected:
    SDL_AudioStatus status() const { return backend->audio().status(); }

    // Lets the game's thread handle its events until the device is paused;
    // false if that never happens (the bound is generous, not a measure).
    bool pausesByItself() {
        for (int i = 0; i < 1000; ++i) {
            if (status() == SDL_AUDIO_PAUSED) return true;
            pump();
        }
        return status() == SDL_AUDIO_PAUSED;
    }
};

TEST_F(SdlAudioTest, TheDeviceSleepsWhileThereIsNothingToPlay) {
    ASSERT_TRUE(backend->audio().hasDevice()) << SDL_GetError();
    EXPECT_EQ(status(), SDL_AUDIO_PAUSED) << "asleep from the start";

    backend->queueTone(440, 0.1);
    backend->queueTone(0, 0.05);  // a rest plays too
    EXPECT_EQ(status(), SDL_AUDIO_PLAYING) << "a tone wakes it";
    EXPECT_TRUE(pausesByItself()) << "asleep again once the tones have played";

    backend->beep();
    EXPECT_EQ(status(), SDL_AUDIO_PLAYING) << "the beep wakes it";
    EXPECT_TRUE(pausesByItself());
}

}  // namespace
}  // namespace quarlton
