/*
 * Checks the frame drawing routines: DRAWFRAME's block border around the map field and its panel
 * lines, DRAWSHAFT, DRAWVIEW, and the MAXPAIR and MINPAIR helpers. Sprites are replaced by solid
 * colour blocks from solidSprite, so each drawn cell shows as a filled rectangle that allPixels
 * and noPixels can test. showsText checks printed text at a text row and column in a given colour.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/globals.h"
#include "game/view/view.h"
#include "platform/headless_backend.h"
#include "platform/layout.h"
#include "screen_probe.h"

namespace quarlton {
namespace {

using testing::allPixels;
using testing::noPixels;
using testing::showsText;
using testing::solidSprite;

constexpr int kBorderColour = 6;

struct FrameGame {
    explicit FrameGame(int16_t wide) {
        GFXINIT(g.P, wide);
        // The border blocks become solid colour 6, so the ring reads as one colour.
        g.P.SPRIMG[TILE_BORDER] = solidSprite(kBorderColour);
        g.HEALTH = 100;
        g.BANK = 1500;
    }
    HeadlessBackend backend;
    Game g{backend};
};

struct BorderCase {
    int16_t wide;
    int right, top, bottom;       // the border's outer edges
    int fieldRight, fieldBottom;  // the map field's inner corner
    int fieldTop;
};

// Blocks are 16 by 24 pixels; classic has 34 across (x 0-543) and 20 down (y 0-479), with the
// field at x 16-527, y 24-455.
class FrameBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(FrameBorder, BlocksRingTheMapField) {
    const BorderCase& c = GetParam();
    FrameGame fg(c.wide);
    DRAWFRAME(fg.g);
    const Canvas& cv = fg.g.P.canvas;
    // Top and bottom rows, then the two sides.
    EXPECT_TRUE(allPixels(cv, 0, c.top, c.right, c.fieldTop - 1, kBorderColour));
    EXPECT_TRUE(allPixels(cv, 0, c.fieldBottom + 1, c.right, c.bottom, kBorderColour));
    EXPECT_TRUE(allPixels(cv, 0, c.top, 15, c.bottom, kBorderColour));
    EXPECT_TRUE(allPixels(cv, c.fieldRight + 1, c.top, c.right, c.bottom, kBorderColour));
    // Nothing inside the field, nothing beyond the ring.
    EXPECT_TRUE(noPixels(cv, 16, c.fieldTop, c.fieldRight, c.fieldBottom, kBorderColour));
    // The 8 pixels right of the ring stay clear for the whole canvas height.
    EXPECT_TRUE(noPixels(cv, c.right + 1, 0, c.right + 8, cv.height() - 1, kBorderColour));
    // The rows just outside the ring are checked only when they lie on the canvas, since the
    // classic ring starts at y 0.
    if (c.top > 0) {
        EXPECT_TRUE(noPixels(cv, 0, c.top - 1, c.right, c.top - 1, kBorderColour));
    }
    if (c.bottom + 1 < cv.height()) {
        EXPECT_TRUE(noPixels(cv, 0, c.bottom + 1, c.right, c.bottom + 1, kBorderColour));
    }
}

// Wide: 42 blocks across (x 0-656), 22 down (y 6-510).
INSTANTIATE_TEST_SUITE_P(Layouts, FrameBorder,
                         ::testing::Values(BorderCase{-1, 671, 6, 533, 655, 509, 30},
                                           BorderCase{0, 543, 0, 479, 527, 455, 24}));

struct PanelCase {
    int16_t wide;
    int hudc, hbot;
    std::string title;
    std::string separator;
    std::string bottom;
    std::string side;
};

// n copies of the byte 0xCD, the repeated middle of the title, separator and bottom lines.
std::string rule(int n) { return std::string(n, '\xCD'); }

class FramePanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(FramePanel, FrameLinesInColourThree) {
    const PanelCase& c = GetParam();
    FrameGame fg(c.wide);
    DRAWFRAME(fg.g);
    const Canvas& cv = fg.g.P.canvas;
    // Row 1 intact after the last row was printed: nothing scrolled.
    EXPECT_TRUE(showsText(cv, 1, c.hudc, c.title, 3));
    // The separators are at rows 5, 8, 11 and 23.
    for (int row : {5, 8, 11, 23}) EXPECT_TRUE(showsText(cv, row, c.hudc, c.separator, 3)) << row;
    EXPECT_TRUE(showsText(cv, c.hbot, c.hudc, c.bottom, 3));
    // Side lines on the rows the contents leave free.
    for (int row : {14, 25, c.hbot - 1}) EXPECT_TRUE(showsText(cv, row, c.hudc, c.side, 3)) << row;
    // DRAWFRAME also stores the separator in HUDLINE.
    EXPECT_EQ(fg.g.HUDLINE, c.separator);
}

// The wide panel is 36 characters wide from column 85, reaching down to row 33; the classic one is
// 12 wide from column 69, reaching down to row 30, and its title has no stroke on either side.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FramePanel,
    ::testing::Values(PanelCase{-1, 85, 33,
                                "\xC9" + rule(12) + "\xB5Quarlton\xC6" + rule(12) + "\xBB",
                                "\xCC" + rule(34) + "\xB9", "\xC8" + rule(34) + "\xBC",
                                "\xBA" + std::string(34, ' ') + "\xBA"},
                      PanelCase{0, 69, 30, "\xC9\xB5Quarlton\xC6\xBB", "\xCC" + rule(10) + "\xB9",
                                "\xC8" + rule(10) + "\xBC",
                                "\xBA" + std::string(10, ' ') + "\xBA"}));

TEST(Frame, StatusAndInventoryAreDrawnLast) {
    FrameGame fg(-1);
    // A solid colour 12 shovel lets its inventory cell be found by colour.
    fg.g.P.SPRIMG[TILE_SHOVEL] = solidSprite(12);
    fg.g.INV[SLOT_SHOVEL] = TILE_SHOVEL;
    DRAWFRAME(fg.g);
    EXPECT_TRUE(showsText(fg.g.P.canvas, 9, 98, "Bank Accnt", 10));
    // The shovel's slot is the 16 by 24 cell at x 784-799, y 386-409.
    EXPECT_TRUE(allPixels(fg.g.P.canvas, 784, 386, 799, 409, 12));
    EXPECT_EQ(fg.g.P.VIEWKIND, VIEW_MINE);
}

TEST(Frame, ShaftRedrawsFiveCellsAroundTheCage) {
    FrameGame fg(-1);
    Game& g = fg.g;
    // Column 40, rows 1-7: sprite r + 1 in colour r + 1.
    for (int r = 1; r <= 7; ++r) {
        g.P.SPRIMG[r + 1] = solidSprite(r + 1);
        g.M(40, r) = static_cast<int16_t>(r + 1);
    }
    // With ELEV at 4, DRAWSHAFT redraws rows 2-6, two on either side of the cage, and leaves rows
    // 1 and 7 unpainted (colour 0).
    g.ELEV = 4;
    g.FACE = 1;
    DRAWSHAFT(g);
    const Canvas& cv = g.P.canvas;
    // Column 40 in the wide layout starts at 16 + 39 * 16 = 640.
    const int x = 16 + 39 * 16;
    for (int r = 1; r <= 7; ++r) {
        const int y = 30 + (r - 1) * 24;
        const int expected = r >= 2 && r <= 6 ? r + 1 : 0;
        EXPECT_TRUE(allPixels(cv, x, y, x + 15, y + 23, expected)) << "row " << r;
    }
    // DRAWSHAFT leaves FACE at 0 and CC at 40.
    EXPECT_EQ(g.FACE, 0);
    EXPECT_EQ(g.CC, 40);
}

TEST(Frame, ViewDrawsTheVisibleCellsOnly) {
    FrameGame fg(0);  // classic: columns 9-40 show when OFFX is 8
    Game& g = fg.g;
    g.P.SPRIMG[TILE_GOLD] = solidSprite(14);
    g.OFFX = 8;
    g.OFFY = 10;
    g.M(9, 11) = TILE_GOLD;   // first visible cell
    g.M(40, 28) = TILE_GOLD;  // last visible cell
    g.M(8, 11) = TILE_GOLD;   // just left of the field
    DRAWVIEW(g);
    const Canvas& cv = g.P.canvas;
    EXPECT_TRUE(allPixels(cv, 16, 24, 31, 47, 14));
    // Visible cells map to x = 16 + (c - OFFX - 1) * 16 and y = 24 + (r - OFFY - 1) * 24, so (40,
    // 28) lands at 512, 432.
    EXPECT_TRUE(allPixels(cv, 512, 432, 527, 455, 14));
    // Column 8 would sit at x 0-15, in the border, and nothing in its colour is drawn there.
    EXPECT_TRUE(noPixels(cv, 0, 0, 15, 479, 14));
}

TEST(Frame, PairsPickTheLargerAndTheSmaller) {
    FrameGame fg(-1);
    Game& g = fg.g;
    g.MXA = 3;
    g.MXB = 7;
    // MXR takes the larger of MXA and MXB, and MNR the smaller of MNA and MNB; each is tried with
    // the first operand both below and above the second.
    MAXPAIR(g);
    EXPECT_EQ(g.MXR, 7);
    g.MNA = 3;
    g.MNB = 7;
    MINPAIR(g);
    EXPECT_EQ(g.MNR, 3);
    g.MXA = 9;
    MAXPAIR(g);
    EXPECT_EQ(g.MXR, 9);
    g.MNA = 9;
    MINPAIR(g);
    EXPECT_EQ(g.MNR, 7);
}

}  // namespace
}  // namespace quarlton
