/*
 * Checks the player figure built by MAKEFIGURES and drawn by DRAWFIGURE. FIGL and FIGR are
 * draw-command strings, the right-facing one being the left-facing one with its horizontal
 * directions swapped. DRAWFIGURE is compared pixel for pixel against the same string replayed by
 * drawCommands after a blind move to the cell. DrawnCell paints a known background first, so the
 * figure's extent and mirror symmetry can be read off the canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/globals.h"
#include "game/view/view.h"
#include "platform/draw.h"
#include "platform/headless_backend.h"
#include "platform/layout.h"

namespace quarlton {
namespace {

struct FigureGame {
    // Sets up the layout first, then builds both figure strings.
    explicit FigureGame(int16_t wide) {
        GFXINIT(g.P, wide);
        MAKEFIGURES(g);
    }
    HeadlessBackend backend;
    Game g{backend};
};

TEST(Figure, RightFacingStringMirrorsTheLeftFacingOne) {
    FigureGame fg(-1);
    ASSERT_EQ(fg.g.FIGL.size(), 268u);
    ASSERT_EQ(fg.g.FIGR.size(), 268u);
    std::string mirrored = fg.g.FIGL;
    // Swapping the left/right, up-left/up-right and down-left/down-right letters mirrors the path
    // horizontally; digits and other letters stay as they are.
    for (char& ch : mirrored) {
        switch (ch) {
            case 'L':
                ch = 'R';
                break;
            case 'R':
                ch = 'L';
                break;
            case 'E':
                ch = 'H';
                break;
            case 'H':
                ch = 'E';
                break;
            case 'F':
                ch = 'G';
                break;
            case 'G':
                ch = 'F';
                break;
            default:
                break;
        }
    }
    EXPECT_EQ(mirrored, fg.g.FIGR);
    EXPECT_EQ(fg.g.FIGL.substr(0, 10), "BR9BD1C4L3");
    EXPECT_EQ(fg.g.FIGL.substr(264), "R1U1");
}

struct CommandCase {
    int16_t wide;
    float face;
    const char* start;  // the blind move that begins the command
};

class FigureCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(FigureCommand, DrawnFromABlindMoveToTheCell) {
    const CommandCase& c = GetParam();
    FigureGame fg(c.wide);
    Game& g = fg.g;
    g.X = 35;
    g.Y = 4;
    g.OFFX = 8;
    g.OFFY = 0;
    g.FACE = c.face;
    DRAWFIGURE(g);
    FigureGame expected(c.wide);
    const std::string& figure = c.face != 0 ? g.FIGR : g.FIGL;
    // The expected canvas replays the blind move and then the figure string on a fresh game of the
    // same layout.
    drawCommands(expected.g.P.canvas, c.start + figure);
    EXPECT_EQ(g.P.canvas.screen().px, expected.g.P.canvas.screen().px);
}

// The wide starts fit 16 + (35 - 1) * 16 = 560 and 30 + (4 - 1) * 24 = 102, so OFFX plays no part;
// the classic ones fit 16 + (35 - 8 - 1) * 16 = 432 and 24 + 3 * 24 = 96. Facing right starts one
// 16-pixel cell further right.
INSTANTIATE_TEST_SUITE_P(Layouts, FigureCommand,
                         ::testing::Values(CommandCase{-1, 1, "BM 576, 102"},
                                           CommandCase{-1, 0, "BM 560, 102"},
                                           CommandCase{0, 1, "BM 448, 96"},
                                           CommandCase{0, 0, "BM 432, 96"}));

// The figure's pixels inside the cell at (16, 30): a background of colour 7,
// which the figure never uses, shows what it left untouched.
struct DrawnCell {
    explicit DrawnCell(float face) : fg(-1) {
        Game& g = fg.g;
        // The box covers the whole search window used below, so any pixel not in colour 7 belongs
        // to the figure.
        drawFilledBox(g.P.canvas, 0, 0, 100, 100, 7);
        g.X = 1;
        g.Y = 1;
        g.FACE = face;
        DRAWFIGURE(g);
    }
    // Offsets are taken from the top-left of cell (1, 1) in the wide layout, at pixel (16, 30).
    int at(int x, int y) const { return fg.g.P.canvas.screen().at(16 + x, 30 + y); }
    FigureGame fg;
};

TEST(Figure, CoversItsColumnsAndRowsInsideTheCell) {
    for (float face : {0.0f, 1.0f}) {
        DrawnCell cell(face);
        int minX = 99, maxX = -99, minY = 99, maxY = -99;
        // Scans a window well past the cell on all sides.
        for (int y = -16; y < 40; ++y)
            for (int x = -16; x < 32; ++x)
                if (cell.at(x, y) != 7) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        SCOPED_TRACE(face);
        // Facing right shifts the figure one pixel right, to columns 4-13 against 3-12; both fill
        // rows 1-23.
        EXPECT_EQ(minX, face != 0 ? 4 : 3);
        EXPECT_EQ(maxX, face != 0 ? 13 : 12);
        EXPECT_EQ(minY, 1);
        EXPECT_EQ(maxY, 23);
    }
}

TEST(Figure, RightFacingPixelsMirrorTheLeftFacingOnes) {
    DrawnCell left(0), right(1);
    // The two are mirrored about x = 8: left-facing column 3 matches right-facing column 13.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x <= 16; ++x)
            EXPECT_EQ(left.at(x, y), right.at(16 - x, y)) << x << "," << y;
}

}  // namespace
}  // namespace quarlton
