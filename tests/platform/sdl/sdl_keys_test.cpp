#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/input.h"
#include "platform/layout.h"
#include "platform/sound.h"
#include "sdl_fixture.h"

namespace quarlton {
namespace {

// A key as SDL reports it; one that types something sends its text too.
struct Key {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    const char* text;  // nullptr for keys that type nothing
};
constexpr Key kRight{SDLK_RIGHT, SDL_SCANCODE_RIGHT, nullptr};
constexpr Key kLeft{SDLK_LEFT, SDL_SCANCODE_LEFT, nullptr};
constexpr Key kSix{SDLK_6, SDL_SCANCODE_6, "6"};
constexpr Key kX{SDLK_x, SDL_SCANCODE_X, "x"};

class SdlKeyboardTest : public testing::SdlBackendTest {
protected:
    void SetUp() override {
        SdlBackendTest::SetUp();
        p = std::make_unique<Platform>(*backend);
        GFXINIT(*p, -1);
    }
    void TearDown() override {
        p.reset();
        SdlBackendTest::TearDown();
    }

    void press(const Key& key) { pushKey(SDL_KEYDOWN, key, false); }
    // The presses SDL sends while a key is held down.
    void autoRepeat(const Key& key, int times) {
        for (int i = 0; i < times; ++i) pushKey(SDL_KEYDOWN, key, true);
    }
    void release(const Key& key) { pushKey(SDL_KEYUP, key, false); }

    std::unique_ptr<Platform> p;

private:
    static void pushKey(Uint32 type, const Key& key, bool repeat) {
        SDL_Event event{};
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key.sym;
        event.key.keysym.scancode = key.scancode;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        if (type != SDL_KEYDOWN || key.text == nullptr) return;
        // Like SDL: the text typed by a press follows right after it.
        SDL_Event text{};
        text.text.type = SDL_TEXTINPUT;
        std::strncpy(text.text.text, key.text, sizeof text.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&text), 1);
    }
};

TEST_F(SdlKeyboardTest, HeldKeyActsAtTheGamesPaceAndStopsWhenReleased) {
    press(kRight);
    EXPECT_EQ(WAITKEY(*p), kKeyRight);
    // Held on through a refused step, whose beep holds the game half a second.
    autoRepeat(kRight, 12);
    SOUNDBEEP(*p);
    EXPECT_EQ(KEYIN(*p), kKeyRight) << "one step more";
    EXPECT_EQ(KEYIN(*p), "") << "and no pile of repeats behind it";

    autoRepeat(kRight, 12);
    SOUNDBEEP(*p);
    release(kRight);
    press(kX);
    pump();
    EXPECT_EQ(KEYIN(*p), "x") << "the key pressed after the release comes next";
    EXPECT_EQ(KEYIN(*p), "");
}

TEST_F(SdlKeyboardTest, RepeatedTextJoinsOnlyAnEmptyQueue) {
    press(kSix);
    pump();
    EXPECT_EQ(KEYIN(*p), "6");
    autoRepeat(kSix, 5);
    pump();
    EXPECT_EQ(KEYIN(*p), "6");
    EXPECT_EQ(KEYIN(*p), "");
    release(kSix);
    pump();
    EXPECT_EQ(KEYIN(*p), "");
}

TEST_F(SdlKeyboardTest, TypedKeysAreAllKept) {
    press(kLeft);
    press(kRight);
    autoRepeat(kRight, 3);  // dropped: typed keys are waiting
    press(kSix);
    press(kSix);
    release(kSix);
    release(kRight);  // a typed press let go before the game reads it still counts
    pump();
    EXPECT_EQ(KEYIN(*p), kKeyLeft);
    EXPECT_EQ(KEYIN(*p), kKeyRight);
    EXPECT_EQ(KEYIN(*p), "6");
    EXPECT_EQ(KEYIN(*p), "6");
    EXPECT_EQ(KEYIN(*p), "");
}

TEST_F(SdlKeyboardTest, ReleaseTakesBackTheRepeatOfThatKeyOnly) {
    press(kSix);
    pump();
    EXPECT_EQ(KEYIN(*p), "6");
    autoRepeat(kSix, 2);  // one joins the empty queue
    press(kX);
    release(kSix);
    pump();
    EXPECT_EQ(KEYIN(*p), "x");
    EXPECT_EQ(KEYIN(*p), "");
}

}  // namespace
}  // namespace quarlton
