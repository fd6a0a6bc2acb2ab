#include "platform/sound.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"

namespace quarlton {
namespace {

TEST(SoundTone, WaitsUntilAQuarterSecondIsLeft) {
    struct Case {
        double ticks;
        double waitSeconds;  // 0.95 x queued - 0.25, or none
    };
    for (const Case& c : {Case{1, 0}, Case{4, 0}, Case{5, 0.95 * 5 / 18.2 - 0.25},
                          Case{10, 0.95 * 10 / 18.2 - 0.25}, Case{18.2, 0.7}}) {
        HeadlessBackend backend;
        Platform p(backend);
        SOUNDTONE(p, 440, c.ticks);
        ASSERT_EQ(backend.tones.size(), 1u);
        EXPECT_EQ(backend.tones[0].hz, 440);
        EXPECT_DOUBLE_EQ(backend.tones[0].seconds, c.ticks / 18.2);
        if (c.waitSeconds == 0) {
            EXPECT_EQ(backend.nowMs, 0) << c.ticks;
        } else {
            EXPECT_GE(backend.nowMs, c.waitSeconds * 1000) << c.ticks;
            EXPECT_LT(backend.nowMs, c.waitSeconds * 1000 + 1000.0 / 60) << c.ticks;
        }
    }
}

TEST(SoundTone, CountsTheToneStillQueued) {
    HeadlessBackend backend;
    Platform p(backend);
    SOUNDTONE(p, 200, 4);  // 0.22 s: no wait
    EXPECT_EQ(backend.nowMs, 0);
    SOUNDTONE(p, 300, 4);  // 0.44 s queued: waits about 0.17 s
    EXPECT_GE(backend.nowMs, (0.95 * 8 / 18.2 - 0.25) * 1000);
    EXPECT_LT(backend.nowMs, (0.95 * 8 / 18.2 - 0.25) * 1000 + 1000.0 / 60);
}

TEST(SoundBeep, WaitsForTheBeep) {
    HeadlessBackend backend;
    Platform p(backend);
    SOUNDBEEP(p);
    ASSERT_EQ(backend.tones.size(), 1u);
    EXPECT_TRUE(backend.tones[0].beep);
    EXPECT_GE(backend.nowMs, 500);
    EXPECT_LT(backend.nowMs, 500 + 1000.0 / 60);
}

}  // namespace
}  // namespace quarlton
