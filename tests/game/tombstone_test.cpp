#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/globals.h"
#include "game/screens/screens.h"
#include "key_feed.h"
#include "platform/fault.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "screen_probe.h"

namespace quarlton {
namespace {

using testing::KeyFeed;
using testing::showsText;

struct StoneCase {
    const char* name;
    bool wide;
    int scrolls;       // text rows the page moved up
    int lastLinesRow;  // screen row of the first of the three closing lines
};

// A save with no health left: straight to the stone, no table.
class Tombstone : public ::testing::TestWithParam<StoneCase> {
protected:
    void SetUp() override {
        g.P.env = [](const std::string&) { return std::string(); };
        INPUTINIT(g.P);
        GFXINIT(g.P, GetParam().wide ? -1 : 0);
        g.K = "S";
        g.HEALTH = 0;
        g.BANK = -50;
        backend.pushKey("x");
        EXPECT_THROW(ENDGAME(g), ProgramEnd);
        EXPECT_TRUE(backend.keys.empty());
    }
    // The colour of page pixel (x, y) as drawn, before the page scrolled.
    int drawnAt(int x, int y) const {
        return g.P.canvas.screen().at(g.P.SXP + x, g.P.SYP + y - 16 * GetParam().scrolls);
    }
    // The page's text at page row and column as printed.
    bool shows(int row, int column, const std::string& text) const {
        return showsText(g.P.canvas, row + g.P.SYR - GetParam().scrolls, column + g.P.SXC, text,
                         15);
    }
    KeyFeed backend;
    Game g{backend};
};

TEST_P(Tombstone, TextsOnTheStoneAndBelowItAfterTheScroll) {
    EXPECT_TRUE(shows(10, 34, "R"));
    EXPECT_TRUE(shows(10, 37, "I"));
    EXPECT_TRUE(shows(10, 40, "P"));
    EXPECT_TRUE(shows(13, 26, "Here lies a brave miner."));
    EXPECT_TRUE(shows(15, 27, "He died with his tool"));
    EXPECT_TRUE(shows(17, 32, "in his hand,"));
    EXPECT_TRUE(shows(19, 27, "for the love of sweet"));
    EXPECT_TRUE(shows(21, 33, "Miss Rize."));
    EXPECT_TRUE(shows(23, 25, "His Bank Account was -50 "));
    const int row = GetParam().lastLinesRow, column = 1 + g.P.SXC;
    EXPECT_TRUE(showsText(g.P.canvas, row, column,
                          "Thanks for Playing Quarlton.  Hope you had a good time.", 15));
    // Placed once: the later lines start in the screen's first column.
    EXPECT_TRUE(showsText(g.P.canvas, row + 1, 1,
                          "May the hair on your toes never fall off... Zorvick", 15));
    EXPECT_TRUE(showsText(g.P.canvas, row + 2, 1, "press any key to continue...", 15));
    // The bottom row of the text window is left blank.
    const int bottom = g.P.text.rows() - 1;
    EXPECT_TRUE(testing::allPixels(g.P.canvas, 0, (bottom - 1) * 16, g.P.canvas.width() - 1,
                                   bottom * 16 - 1, 0));
}

// The outline is white, the face carries the stone tile (lined up with the
// screen) and everything outside the outline stays black.
TEST_P(Tombstone, TileFillsTheFaceOnly) {
    EXPECT_EQ(drawnAt(150, 300), 15);
    EXPECT_EQ(drawnAt(450, 300), 15);
    EXPECT_EQ(drawnAt(300, 420), 15);
    EXPECT_EQ(drawnAt(300, 82), 15);  // top of the arc
    const int shift = 16 * GetParam().scrolls;
    for (int y = 380; y < 420; ++y)
        for (int x = 160; x < 190; ++x) {
            const int sx = g.P.SXP + x, sy = g.P.SYP + y - shift;
            const int column = sx % 8;
            const int want = sy % 2 == 0 ? (column == 6 ? 7 : 15) : (column < 6 ? 1 : 0);
            ASSERT_EQ(drawnAt(x, y), want) << x << "," << y;
        }
    // Outside the stone, clear of the outline and above the closing lines.
    for (int y = shift; y < 432; ++y)
        for (int x = 0; x < 640; ++x) {
            const double dx = x - 300.0, dy = y - 282.0;
            const bool outside =
                x < 150 || x > 450 || y > 420 || (dy < 0 && std::hypot(dx, dy) > 201.5);
            if (outside) {
                ASSERT_EQ(drawnAt(x, y), 0) << x << "," << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Tombstone,
                         ::testing::Values(StoneCase{"Wide", true, 1, 29},
                                           StoneCase{"Classic", false, 2, 26}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarlton
