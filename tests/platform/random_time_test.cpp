/*
 * Tests the platform's random numbers and clock. QRND steps the 24-bit state QSEED and returns the
 * new state divided by 2^24, and QRND0 gives that same value again without stepping. QRANDOMIZE
 * mixes a number into the seed. QTIME gives HH:MM:SS from the backend's time of day, or from the
 * QUARLTON_TIME variable read through p.env at every call. That variable can hold a fixed value, a
 * comma list or a running clock. The fixture's env answers with the string time for that name
 * only.
 */
#include "platform/random_time.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless_backend.h"

namespace quarlton {
namespace {

class RandomTimeTest : public ::testing::Test {
protected:
    RandomTimeTest() {
        p.env = [this](const std::string& name) { return name == "QUARLTON_TIME" ? time : ""; };
    }
    HeadlessBackend backend;
    Platform p{backend};
    std::string time;
};

// From a zero seed, the first state 12820163 divided by 16777216 gives 0.7641412615776062; QRND0
// then repeats that value without moving the state.
TEST_F(RandomTimeTest, KnownSequenceFromZero) {
    const double expected[] = {0.7641412615776062, 0.3576427698135376, 0.10686236619949341,
                               0.707531213760376};
    const int32_t states[] = {12820163, 6000250, 1792853, 11870404};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(QRND(p), expected[i]);
        EXPECT_EQ(p.QSEED, states[i]);
        EXPECT_EQ(QRND0(p), expected[i]);
    }
}

// Starting at the largest 24-bit state, 10000 steps stay below 1, and a result is 0 only when the
// state itself is 0.
TEST_F(RandomTimeTest, NeverOneAndStaysIn24Bits) {
    p.QSEED = 16777215;
    for (int i = 0; i < 10000; ++i) {
        const double r = QRND(p);
        ASSERT_LT(r, 1.0);
        ASSERT_GE(r, 0.0);
        ASSERT_EQ(r == 0.0, p.QSEED == 0);
    }
}

TEST_F(RandomTimeTest, Randomize) {
    struct Case {
        double n;
        int32_t seed;
    };
    // The seed starts at 1193131, 0x1234AB, and each result keeps its low byte AB. The bits above
    // it come from n, and bits 24 and up end clear. QRND0 right after randomizing gives the new
    // seed over 2^24.
    for (const Case& c : {Case{0, 0xAB}, Case{10, 0x4024AB}, Case{217, 0x606BAB},
                          Case{-1.5, 0xBFF8AB}, Case{1.0 / 3, 0x6A80AB}}) {
        p.QSEED = 1193131;
        QRANDOMIZE(p, c.n);
        EXPECT_EQ(p.QSEED, c.seed) << c.n;
        EXPECT_EQ(QRND0(p), c.seed / 16777216.0);
    }
    // Bits 24-31 go; numbers differing only in their low 32 bits agree.
    p.QSEED = 0x7F0000AB;
    // A starting seed with high bits set, 0x7F0000AB, still leaves a seed below 2^24.
    QRANDOMIZE(p, 1.0);
    const int32_t a = p.QSEED;
    EXPECT_LT(a, 1 << 24);
    QRANDOMIZE(p, 1.0 + 1e-12);
    EXPECT_EQ(p.QSEED, a);
    const double first = QRND(p);
    p.QSEED = 0x123456AB;
    // A different starting seed with the same low byte gives the same sequence, because only that
    // byte of the old seed survives.
    QRANDOMIZE(p, 1.0);
    EXPECT_EQ(QRND(p), first);
}

TEST_F(RandomTimeTest, RealTimeOfDay) {
    // Fractions of a second are cut off, not rounded: 7.9 s reads as 07, and 59.999 as 59.
    backend.startOfDaySeconds = 9 * 3600 + 5 * 60 + 7.9;
    EXPECT_EQ(QTIME(p), "09:05:07");
    backend.startOfDaySeconds = 23 * 3600 + 59 * 60 + 59.999;
    EXPECT_EQ(QTIME(p), "23:59:59");
}

TEST_F(RandomTimeTest, ListAndFixedForms) {
    struct Case {
        std::string value;
        std::vector<std::string> answers;
    };
    // Each call returns up to eight characters from the current item and then moves past the next
    // comma; once no comma follows, the last item repeats. So 1:2,3:4:5 first gives 1:2,3:4: and
    // then 3:4:5. A trailing comma leaves an empty last item. Text without a comma and without a
    // final plus is a fixed answer.
    const Case cases[] = {
        {"12:00:00,12:00:05,12:00:10",
         {"12:00:00", "12:00:05", "12:00:10", "12:00:10", "12:00:10"}},
        {"12:00:00,", {"12:00:00", "", ""}},
        {"1:2,3:4:5", {"1:2,3:4:", "3:4:5"}},
        {"12:00", {"12:00", "12:00"}},
        {"10:00:00+,11:00:00+", {"10:00:00", "11:00:00"}},  // a list, not a clock
    };
    for (const Case& c : cases) {
        HeadlessBackend b;
        Platform q(b);
        q.env = [&](const std::string&) { return c.value; };
        for (const std::string& answer : c.answers) EXPECT_EQ(QTIME(q), answer) << c.value;
    }
}

TEST_F(RandomTimeTest, RunningClock) {
    struct Case {
        std::string value;
        double startOfDay;
        double afterSeconds;
        std::string later;
    };
    // A final plus starts a clock at that time, and it moves on with the backend's day clock in
    // whole seconds. Out-of-range fields add up, so 99:99:99 is 362439 s, which wraps modulo 86400
    // to 16839 s, or 04:40:39. The short 1:2:3+ keeps only its hour.
    const Case cases[] = {
        {"10:20:30+", 43200, 45, "10:21:15"},
        {"10:20:30+", 43200, 45.999, "10:21:15"},
        {"23:59:58+", 43200, 3, "00:00:01"},
        {"99:99:99+", 43200, 0, "04:40:39"},
        {"1:2:3+", 43200, 0, "01:00:00"},
        {"10:00:00+", 86390, 15, "13:59:45"},  // five seconds after midnight
        {"23:59:45+", 86390, 10, "00:00:-5"},
    };
    for (const Case& c : cases) {
        HeadlessBackend b;
        b.startOfDaySeconds = c.startOfDay;
        Platform q(b);
        q.env = [&](const std::string&) { return c.value; };
        const std::string first = QTIME(q);
        b.advanceMs(c.afterSeconds * 1000);
        EXPECT_EQ(QTIME(q), c.later) << c.value << " first " << first;
    }
}

TEST_F(RandomTimeTest, ReadsTheVariableAtEveryCall) {
    time = "08:00:00";
    // Changing the variable between calls changes the answer, so nothing is cached. An empty value
    // falls back to the backend's clock.
    EXPECT_EQ(QTIME(p), "08:00:00");
    time = "";
    EXPECT_EQ(QTIME(p), "12:00:00");
}

}  // namespace
}  // namespace quarlton
