#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/canvas.h"
#include "platform/fault.h"
#include "platform/font_cp437.h"

namespace quarlton {
namespace {

// A classic-layout screen: 80 columns, 30 rows, text window rows 1-29.
class TextScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv.open(640, 480);
        text.reset(30, 80);
    }

    // Whether the cell shows `code` in the given colours.
    bool cellShows(int row, int column, uint8_t code, int fg = 15, int bg = 0) const {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                int want = (kFontCp437[code][y] & (0x80 >> x)) ? fg : bg;
                if (cv.screen().at((column - 1) * 8 + x, (row - 1) * 16 + y) != want) return false;
            }
        return true;
    }
    void expectCursor(int row, int column) const {
        EXPECT_EQ(text.row(), row);
        EXPECT_EQ(text.column(), column);
    }

    Canvas cv;
    TextScreen text{cv};
};

TEST_F(TextScreenTest, GlyphInForegroundOnBackground) {
    text.setColours(4, 1);
    text.locate(2, 3);
    text.print("A\xDB ");
    EXPECT_TRUE(cellShows(2, 3, 'A', 4, 1));
    EXPECT_TRUE(cellShows(2, 4, 0xDB, 4, 1));
    EXPECT_TRUE(cellShows(2, 5, ' ', 4, 1));
    expectCursor(2, 6);
}

TEST_F(TextScreenTest, ItemThatDoesNotFitStartsOnNextRow) {
    text.locate(1, 75);
    text.print("abcdefgh");  // 8 characters, 6 columns left
    EXPECT_TRUE(cellShows(2, 1, 'a'));
    EXPECT_TRUE(cellShows(1, 75, ' '));
    expectCursor(2, 9);

    // From column 1 a long item is not moved but wraps where the row ends.
    text.locate(3, 1);
    text.print(std::string(85, 'x'));
    EXPECT_TRUE(cellShows(4, 5, 'x'));
    expectCursor(4, 6);
}

TEST_F(TextScreenTest, LastColumnLeavesBreakPending) {
    text.locate(5, 75);
    text.print("123456");
    EXPECT_TRUE(cellShows(5, 80, '6'));
    expectCursor(6, 1);  // reads as the next row while pending

    text.print("z");  // the break is made before the next character
    EXPECT_TRUE(cellShows(6, 1, 'z'));
    expectCursor(6, 2);

    // A break asked for at the last column is made once.
    text.locate(7, 80);
    text.print("q", true);
    expectCursor(8, 1);

    // An empty print with a break uses the pending one: one break, not two.
    text.locate(7, 75);
    text.print("123456");
    text.newLine();
    expectCursor(8, 1);

    // Placing the cursor cancels a pending break.
    text.locate(9, 80);
    text.print("r");
    text.locate(9, 80);
    expectCursor(9, 80);
}

TEST_F(TextScreenTest, LastRowPrintsToItsEndWithoutScrolling) {
    cv.plotAbsolute(0, 0, 9);
    text.locate(30, 71);
    text.print(std::string(10, '='));
    EXPECT_TRUE(cellShows(30, 80, '='));
    EXPECT_EQ(cv.screen().at(0, 0), 9);
    expectCursor(29, 1);  // the next row is capped at the window's last row
}

TEST_F(TextScreenTest, BreakBelowWindowScrollsWindowOnly) {
    cv.plotAbsolute(5, 16 + 3, 12);  // graphics on row 2 scroll with the text
    text.locate(30, 1);
    text.print("L");  // the last row never scrolls
    text.locate(29, 1);
    text.print("W", true);
    EXPECT_EQ(cv.screen().at(5, 3), 12);
    EXPECT_TRUE(cellShows(28, 1, 'W'));
    EXPECT_TRUE(cellShows(29, 1, ' '));  // freed row takes the background
    EXPECT_TRUE(cellShows(30, 1, 'L'));
    expectCursor(29, 1);

    // A break from the last row also scrolls the window.
    text.setColours(15, 2);
    text.locate(30, 2);
    text.print("M", true);
    EXPECT_TRUE(cellShows(30, 2, 'M', 15, 2));
    EXPECT_TRUE(cellShows(27, 1, 'W'));
    EXPECT_TRUE(cellShows(29, 40, ' ', 15, 2));
    expectCursor(29, 1);
}

TEST_F(TextScreenTest, LocateOutsideScreenIsFault) {
    const int bad[][2] = {{0, 1}, {31, 1}, {1, 0}, {1, 81}};
    for (auto [row, column] : bad) {
        try {
            text.locate(row, column);
            ADD_FAILURE() << row << "," << column;
        } catch (const Fault& f) {
            EXPECT_STREQ(f.what(), "Illegal function call");
        }
    }
    EXPECT_THROW(text.locateColumn(81), Fault);
    text.locate(30, 80);
    expectCursor(30, 80);
}

TEST_F(TextScreenTest, ClearFillsBackgroundAndHomesCursor) {
    text.setColours(7, 5);
    text.locate(4, 4);
    text.clear();
    EXPECT_EQ(cv.screen().at(639, 479), 5);
    expectCursor(1, 1);
}

TEST(TextScreenWide, WindowIsRowsOneToThirtyTwo) {
    Canvas cv;
    cv.open(960, 540);
    TextScreen text(cv);
    text.reset(33, 120);
    text.locate(32, 120);
    text.print("x");
    EXPECT_EQ(text.row(), 32);
    text.print("y");  // the pending break scrolls
    EXPECT_EQ(text.row(), 32);
    EXPECT_EQ(text.column(), 2);
}

// Every code of the font, in colour pairs that differ in each bit, drawn
// row by row from the glyph's bits; nothing beside its cell is touched.
TEST_F(TextScreenTest, EveryGlyphInEveryBitOfTheColours) {
    const std::pair<int, int> colours[] = {{15, 0}, {0, 15}, {5, 10}, {10, 5}, {7, 7}};
    for (const auto& [fg, bg] : colours) {
        cv.open(640, 480);
        cv.fill(3);
        text.setColours(fg, bg);
        for (int code = 0; code < 256; ++code) {
            text.locate(code / 64 * 2 + 1, code % 64 + 1);
            text.print(std::string(1, static_cast<char>(code)));
        }
        for (int code = 0; code < 256; ++code)
            ASSERT_TRUE(
                cellShows(code / 64 * 2 + 1, code % 64 + 1, static_cast<uint8_t>(code), fg, bg))
                << "code " << code << " in " << fg << " on " << bg;
        EXPECT_EQ(cv.screen().at(64 * 8, 0), 3);
        EXPECT_EQ(cv.screen().at(0, 16), 3);
    }
}

}  // namespace
}  // namespace quarlton
