#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/sdl_backend.h"

namespace quarlton::testing {

// The SDL backend with the window's focus under the test's control: SDL's
// dummy video driver never gives its window the focus.
class TestSdlBackend : public SdlBackend {
public:
    bool hasFocus() override { return focused; }
    bool focused = true;
};

// The real SDL backend on SDL's dummy video and sound drivers, so that it
// runs without a display or a sound card.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL drops controller presses while none of its windows has the focus.
        SDL_setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        backend = std::make_unique<TestSdlBackend>();
    }
    void TearDown() override { backend.reset(); }

    // Handles the events waiting now. The backend looks at its events at most
    // every few milliseconds, so let that time pass first.
    void pump() {
        SDL_Delay(5);
        backend->pumpEvents();
    }

    std::unique_ptr<TestSdlBackend> backend;
};

}  // namespace quarlton::testing
