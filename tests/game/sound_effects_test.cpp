#include <gtest/gtest.h>

#include <vector>

#include "mine_fixture.h"

namespace quarlton {
namespace {

class SoundEffectsTest : public MineFixture {
protected:
    void SetUp() override {
        startGame();
        backend.tones.clear();
        startMs = backend.nowMs;
    }
    void play(float effect) {
        g.SFX = effect;
        PLAYSFX(g);
    }
    double startMs = 0;
};

struct Tone {
    double hz, ticks;
};

std::vector<Tone> repeated(std::vector<Tone> tones, int times) {
    std::vector<Tone> all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), tones.begin(), tones.end());
    return all;
}

TEST_F(SoundEffectsTest, EachEffectQueuesItsTones) {
    std::vector<Tone> spring;
    for (int i = 40; i <= 50; ++i) {
        spring.push_back({i + 140.0, 0.5});
        spring.push_back({1080.0 - i, 0.5});
    }
    struct Case {
        int effect;
        std::vector<Tone> tones;
    };
    const std::vector<Case> cases = {
        {SFX_DIG, repeated({{37, .1}, {39, .1}, {4000, .1}, {41, .1}, {37, .1}}, 3)},
        {SFX_CAVEIN,
         {{38, 1},
          {46, 1},
          {39, 1},
          {45, 1},
          {40, 1},
          {44, 1},
          {41, 1},
          {43, 1},
          {42, 1},
          {42, 1}}},
        {SFX_SPRING, spring},
        {SFX_GRANITE, {{200, .5}, {5000, .5}, {180, .5}, {5000, .5}}},
        {SFX_ORE, {{50, .5}, {5000, .5}, {40, .5}, {5000, .5}}},
        {SFX_TREASURE, {{3000, 2}}},
    };
    for (const Case& c : cases) {
        backend.tones.clear();
        play(c.effect);
        ASSERT_EQ(backend.tones.size(), c.tones.size()) << "effect " << c.effect;
        for (size_t i = 0; i < c.tones.size(); ++i) {
            EXPECT_EQ(backend.tones[i].hz, c.tones[i].hz) << "effect " << c.effect << " tone " << i;
            EXPECT_NEAR(backend.tones[i].seconds, c.tones[i].ticks / 18.2, 1e-9);
            EXPECT_FALSE(backend.tones[i].beep);
        }
        backend.advanceMs(5000);  // let the queue run dry
    }
}

TEST_F(SoundEffectsTest, ShortEffectsGoOnAtOnceLongOnesHoldTheGame) {
    play(SFX_DIG);
    play(SFX_TREASURE);
    EXPECT_EQ(backend.nowMs, startMs);
    backend.advanceMs(5000);
    startMs = backend.nowMs;
    play(SFX_CAVEIN);
    EXPECT_GT(backend.nowMs - startMs, 200);
}

TEST_F(SoundEffectsTest, BeepIsTheSystemBeepAndIsWaitedFor) {
    play(SFX_BEEP);
    ASSERT_EQ(backend.tones.size(), 1u);
    EXPECT_TRUE(backend.tones[0].beep);
    EXPECT_GE(backend.nowMs - startMs, 500);
}

TEST_F(SoundEffectsTest, SilentWhenSwitchedOffOrUnknown) {
    for (float effect : {-1.0f, 7.0f, 1.5f}) play(effect);
    g.SOUNDON = 0;
    for (int effect = SFX_BEEP; effect <= SFX_TREASURE; ++effect) play(static_cast<float>(effect));
    EXPECT_TRUE(backend.tones.empty());
    EXPECT_EQ(backend.nowMs, startMs);
}

}  // namespace
}  // namespace quarlton
