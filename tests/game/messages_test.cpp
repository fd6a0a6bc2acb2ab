#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/view/view.h"
#include "platform/headless_backend.h"
#include "platform/layout.h"
#include "screen_probe.h"

namespace quarlton {
namespace {

using testing::showsText;

class MessagesBox : public ::testing::Test {
protected:
    void SetUp() override {
        GFXINIT(g.P, -1);
        // Ten old lines "old 1" (top) to "old 10" (bottom), colours 1-10.
        for (int slot = 1; slot <= 10; ++slot) {
            g.MSGL[slot] = "old " + std::to_string(slot);
            g.MSGC[slot] = static_cast<float>(slot);
        }
    }
    HeadlessBackend backend;
    Game g{backend};
};

TEST_F(MessagesBox, WelcomeTakesTheLastTwoSlotsAndTheOldestLeave) {
    g.message("Welcome to; Quarlton ;", 14);
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(g.MSGL[slot], "old " + std::to_string(slot + 2));
        EXPECT_EQ(g.MSGC[slot], slot + 2);
    }
    EXPECT_EQ(g.MSGL[9], "Welcome to");
    EXPECT_EQ(g.MSGL[10], " Quarlton ");
    EXPECT_EQ(g.MSGC[9], 14);
    EXPECT_EQ(g.MSGC[10], 14);
    EXPECT_EQ(g.MSGL[11], "");
    // Slots 1-10 are rows 13-22 of the panel, from its contents column.
    EXPECT_TRUE(showsText(g.P.canvas, 21, 98, "Welcome to", 14));
    EXPECT_TRUE(showsText(g.P.canvas, 22, 98, " Quarlton ", 14));
    EXPECT_TRUE(showsText(g.P.canvas, 13, 98, "old 3", 3));
}

struct SplitCase {
    const char* text;
    std::vector<std::string> added;  // lines that enter at the bottom, in order
};

class MessagesSplit : public MessagesBox, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(MessagesSplit, OnlyClosedLinesEnterTheBox) {
    const SplitCase& c = GetParam();
    std::array<std::string, 12> expected = g.MSGL;
    for (const std::string& line : c.added) {
        for (int slot = 1; slot <= 10; ++slot) expected[slot] = expected[slot + 1];
        expected[10] = line;
    }
    g.message(c.text, 5);
    EXPECT_EQ(g.MSGL, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MessagesSplit,
    ::testing::Values(SplitCase{"Lantern is; used up. ;", {"Lantern is", " used up. "}},
                      SplitCase{"closed    ;left open", {"closed    "}},
                      SplitCase{"no line at all", {}}, SplitCase{";;", {"", ""}},
                      SplitCase{"1;2;3;4;5;6;7;8;9;10;11;",
                                {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}}));

TEST_F(MessagesBox, MessageWithoutLinesStillRedrawsTheBox) {
    g.message("nothing", 5);
    EXPECT_TRUE(showsText(g.P.canvas, 13, 98, "old 1", 1));
    EXPECT_TRUE(showsText(g.P.canvas, 22, 98, "old 10", 10));
}

TEST_F(MessagesBox, NothingIsBlankedBeforeALineIsDrawn) {
    g.message("abcdefghij;", 12);
    g.MSGL[10] = "xy";
    DRAWMESSAGES(g);
    EXPECT_TRUE(showsText(g.P.canvas, 22, 98, "xycdefghij", 12));
}

TEST(MessagesBoxClassic, LinesStartAtTheClassicContentsColumn) {
    HeadlessBackend backend;
    Game g(backend);
    GFXINIT(g.P, 0);
    g.message("Welcome to;", 14);
    EXPECT_TRUE(showsText(g.P.canvas, 22, 70, "Welcome to", 14));
}

}  // namespace
}  // namespace quarlton
