/*
 * Checks how the input layer merges queued keys with controller state on a headless backend whose
 * key queue and pad slots the tests fill directly. A key waiting in the queue comes out before a
 * held button. WAITKEY translates button events and skips those that mean nothing, while INPUTWAIT
 * returns them as they are. Each empty look while waiting costs one limiter pass.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"

namespace quarlton {
namespace {

class InputSources : public ::testing::Test {
protected:
    InputSources() {
        p.env = [](const std::string&) { return std::string(); };
        INPUTINIT(p);
    }
    HeadlessBackend backend;
    Platform p{backend};
};

TEST_F(InputSources, KeyboardGoesBeforeTheController) {
    EXPECT_EQ(p.PADIDX, -1);
    backend.pads[0] = PadState{};
    EXPECT_EQ(INPUTNEXT(p), "");        // the controller is found
    backend.pads[0]->buttons = 0x2000;  // B pressed while a key waits
    backend.pushKey("x");
    EXPECT_EQ(INPUTNEXT(p), "x");
    EXPECT_EQ(INPUTNEXT(p), padEvent(PAD_B));
}

TEST_F(InputSources, WaitKeyTranslatesButtonsAndSkipsEmptyOnes) {
    backend.pushKey(padEvent(PAD_B));  // nothing in the mine view
    backend.pushKey(padEvent(PAD_LEFT));
    EXPECT_EQ(KEYIN(p), "");
    EXPECT_EQ(WAITKEY(p), kKeyLeft);
    backend.pushKey(padEvent(PAD_B));
    backend.pushKey("z");
    EXPECT_EQ(WAITKEY(p), "z");
}

TEST_F(InputSources, InputWaitPassesButtonsUntranslated) {
    backend.pushKey(padEvent(PAD_B));
    EXPECT_EQ(INPUTWAIT(p), std::string("\xFF\x06", 2));
}

TEST_F(InputSources, WaitingCostsOnePassPerEmptyLook) {
    backend.nowMs = 1000;
    IDLE(p);  // sets the schedule
    for (int i = 0; i < 3; ++i) backend.pushKey("");
    backend.pushKey("k");
    EXPECT_EQ(WAITKEY(p), "k");
    // The three empty reads cost one pass of 1000/60 ms each, about 16.7 ms, so the clock ends at
    // 1000 + 50.
    EXPECT_NEAR(backend.nowMs, 1050, 0.001);
}

}  // namespace
}  // namespace quarlton
