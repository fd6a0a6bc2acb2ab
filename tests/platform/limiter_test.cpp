#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "platform/input.h"

namespace quarlton {
namespace {

class LimiterTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Platform p{backend};
};

TEST_F(LimiterTest, SixtyPassesTakeOneSecondAndEachSleeps) {
    backend.nowMs = 5000;
    limiterPass(p);  // the first pass only sets the mark
    EXPECT_EQ(backend.nowMs, 5000);
    for (int i = 0; i < 60; ++i) {
        const double before = backend.nowMs;
        limiterPass(p);
        EXPECT_GT(backend.nowMs, before) << "pass " << i;
    }
    EXPECT_NEAR(backend.nowMs, 6000, 1.0);
}

TEST_F(LimiterTest, KeepsTheScheduleThroughSmallDelays) {
    limiterPass(p);
    backend.advanceMs(30);  // late by less than a period plus 32 ms
    limiterPass(p);
    EXPECT_EQ(backend.nowMs, 30);  // no sleep: the pass is overdue
    limiterPass(p);                // catches up: mark was 16.7, next at 33.3
    EXPECT_NEAR(backend.nowMs, 1000.0 / 30, 1e-9);
}

TEST_F(LimiterTest, RestartsAfterALongStall) {
    limiterPass(p);
    backend.advanceMs(500);
    limiterPass(p);  // too late to catch up: the mark becomes now
    EXPECT_EQ(backend.nowMs, 500);
    limiterPass(p);
    EXPECT_NEAR(backend.nowMs, 500 + 1000.0 / 60, 1e-9);
}

TEST_F(LimiterTest, ClockBeforeTheMarkRestarts) {
    backend.nowMs = 1000;
    limiterPass(p);
    backend.nowMs = 10;
    limiterPass(p);
    EXPECT_EQ(backend.nowMs, 10);
    limiterPass(p);
    EXPECT_NEAR(backend.nowMs, 10 + 1000.0 / 60, 1e-9);
}

TEST_F(LimiterTest, PresentsOnlyAChangedPicture) {
    p.canvas.open(640, 480);
    limiterPass(p);
    limiterPass(p);
    EXPECT_EQ(backend.presents, 1);
    EXPECT_EQ(backend.lastChanged.bounds().width(), 640);
    p.canvas.plot(3, 4, 9);
    p.canvas.plot(7, 5, 9);
    limiterPass(p);
    EXPECT_EQ(backend.presents, 2);
    // Only what changed since the last present is handed on.
    EXPECT_EQ(backend.lastChanged.bounds().x1, 3);
    EXPECT_EQ(backend.lastChanged.bounds().y1, 4);
    EXPECT_EQ(backend.lastChanged.bounds().x2, 7);
    EXPECT_EQ(backend.lastChanged.bounds().y2, 5);
}

TEST_F(LimiterTest, WaitSecondsSleepsThroughPasses) {
    waitSeconds(p, 0.5);
    EXPECT_GE(backend.nowMs, 500);
    EXPECT_LT(backend.nowMs, 500 + 1000.0 / 60);
    EXPECT_EQ(backend.totalSleptMs, backend.nowMs);
}

TEST_F(LimiterTest, WaitingLoopsPassOncePerEmptyLook) {
    backend.pushKey("");  // an empty read, then a key
    backend.pushKey("q");
    backend.nowMs = 100;
    EXPECT_EQ(WAITKEY(p), "q");
    EXPECT_EQ(backend.nowMs, 100);  // first pass only set the mark
    backend.pushKey(padEvent(PAD_B));
    EXPECT_EQ(INPUTWAIT(p), padEvent(PAD_B));
}

}  // namespace
}  // namespace quarlton
