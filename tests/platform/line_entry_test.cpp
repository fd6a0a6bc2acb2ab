/*
 * Checks LINEIN, which builds a line of text from keyboard keys and from controller buttons that
 * step a letter wheel. It runs on a snapshot backend that keeps a picture of the screen at each
 * key it waits for. After every entry the tests expect an empty key queue, the cursor at the start
 * of the next row, and only the entered text left on screen. That screen is compared with a
 * picture that printed renders on a separate wide platform. Later tests cover the two free end
 * columns, the cursor's look and script-driven input.
 */
#include "platform/line_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/headless_backend.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "screen_snapshots.h"

namespace quarlton {
namespace {

const std::string kEnter = "\r", kBackspace = "\b";
const std::string kUp = padEvent(PAD_UP), kDown = padEvent(PAD_DOWN), kA = padEvent(PAD_A);
const std::string kStart = padEvent(PAD_START);

class LineEntry : public ::testing::Test {
protected:
    void SetUp() override {
        GFXINIT(p, -1);
        backend.platform = &p;
    }
    std::string enter(const std::vector<std::string>& keys, int row = 10, int column = 5) {
        for (const std::string& k : keys) backend.pushKey(k);
        p.text.locate(row, column);
        return LINEIN(p);
    }
    // The picture with just `text` printed at (row, column) in the colours in force.
    Image printed(const Image& base, const std::string& text, int row, int column) {
        // This platform is separate so that drawing the expected picture touches neither p's
        // screen nor its key queue.
        HeadlessBackend b;
        Platform q{b};
        GFXINIT(q, -1);
        restoreScreen(q.canvas, base);
        // The colours in force after entry are used, so the comparison also catches colours left
        // changed.
        q.text.setColours(p.text.foreground(), p.text.background());
        q.text.locate(row, column);
        q.text.print(text);
        return q.canvas.screen();
    }

    SnapshotBackend backend;
    Platform p{backend};
};

TEST_F(LineEntry, KeysAndButtonsMakeTheText) {
    std::vector<std::string> toBlank(11, kUp);  // A back past Z lands on the blank
    toBlank.insert(toBlank.end(), {kA, kStart});
    struct Case {
        std::vector<std::string> keys;
        std::string result;
    };
    // One step up from the wheel's start gives "9". Enter and Start both end the entry. Arrow
    // keys, Escape, Tab and the X, Y, LB, RB, RT and Back buttons add nothing.
    const Case cases[] = {
        {{kEnter}, ""},
        {{kBackspace, kBackspace, kEnter}, ""},
        {{"a", "B", "c", kEnter}, "aBc"},
        {{"a", "b", kBackspace, "c", kEnter}, "ac"},
        {{kKeyLeft, kKeyUp, "\x1B", "\t", std::string("\0;", 2), "x", kEnter}, "x"},
        {{kUp, kA, kStart}, "9"},
        {{kUp, kDown, kDown, kA, padEvent(PAD_RIGHT), kStart}, "BB"},
        {{kUp, kUp, kDown, kDown, kDown, kA, padEvent(PAD_LEFT), kA, padEvent(PAD_B), kA, kEnter},
         "B"},
        {toBlank, " "},
        {{padEvent(PAD_X), padEvent(PAD_Y), padEvent(PAD_LB), padEvent(PAD_RB), padEvent(PAD_RT),
          padEvent(PAD_BACK), "h", "i", kEnter},
         "hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        GFXINIT(p, -1);
        EXPECT_EQ(enter(c.keys), c.result);
        EXPECT_TRUE(backend.keys.empty());
        EXPECT_EQ(p.text.row(), 11);
        EXPECT_EQ(p.text.column(), 1);
        // Only the text itself is left on the screen.
        EXPECT_TRUE(p.canvas.screen().px == printed(Image(960, 540), c.result, 10, 5).px);
    }
}

TEST_F(LineEntry, LastTwoColumnsStayFree) {
    // Typing starts at column 116 of 120. The letters a, b and c fill columns 116 to 118, d and e
    // are refused, backspace drops c, z takes column 118 and y is refused.
    EXPECT_EQ(enter({"a", "b", "c", "d", "e", kBackspace, "z", "y", kEnter}, 10, 116), "abz");
    EXPECT_TRUE(p.canvas.screen().px == printed(Image(960, 540), "abz", 10, 116).px);
    // The line itself has no limit of its own.
    std::vector<std::string> keys(25, "q");
    keys.push_back(kEnter);
    EXPECT_EQ(enter(keys, 12, 1), std::string(25, 'q'));
}

TEST_F(LineEntry, CursorShowsTheWheelAfterTheFirstButton) {
    p.text.setColours(15, 0);
    EXPECT_EQ(enter({padEvent(PAD_X), "h", kDown, kEnter}), "h");
    const auto& shots = backend.shots;
    ASSERT_EQ(shots.size(), 4u);
    // "_" in the colours in force before any button.
    EXPECT_GT(cellPixels(shots[0], 10, 5, 15), 0);
    EXPECT_EQ(cellPixels(shots[0], 10, 5, 14), 0);
    // Then the wheel's letter in black on yellow, also while typing.
    EXPECT_GT(cellPixels(shots[1], 10, 5, 14), 0);
    EXPECT_GT(cellPixels(shots[1], 10, 5, 0), 0);
    EXPECT_GT(cellPixels(shots[2], 10, 6, 14), 0);
    EXPECT_FALSE(shots[2].px == shots[3].px);  // "A" became "B"
    EXPECT_GT(cellPixels(shots[3], 10, 6, 14), 0);
    EXPECT_EQ(p.text.foreground(), 15);
    EXPECT_EQ(p.text.background(), 0);
    // No yellow is left once entry ends, and the colours are back to 15 on 0.
    for (uint8_t px : p.canvas.screen().px) ASSERT_NE(px, 14);
}

TEST_F(LineEntry, ScriptItemsTypeAndSpell) {
    struct Case {
        std::string script, result;
    };
    const Case cases[] = {{"abc{CR}", "abc"}, {"{PAD DOWN}{PAD A}{PAD START}", "B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        p.env = [&](const std::string& name) {
            return name == "QUARLTON_SCRIPT" ? c.script : std::string();
        };
        // INPUTINIT reads QUARLTON_SCRIPT, so it runs again after each change to env. No keys are
        // pushed, so the script alone drives LINEIN.
        INPUTINIT(p);
        EXPECT_EQ(enter({}), c.result);
    }
}

}  // namespace
}  // namespace quarlton
