#include "platform/draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>

#include "platform/canvas.h"
#include "platform/fault.h"

namespace quarlton {
namespace {

constexpr double kPi = std::numbers::pi;

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override { cv.open(200, 150); }

    int at(int x, int y) const { return cv.screen().at(x, y); }
    int count(int colour) const {
        int n = 0;
        for (uint8_t p : cv.screen().px) n += p == colour;
        return n;
    }

    Canvas cv;
};

TEST_F(DrawTest, LineDrawsBothEndsOnePixelPerStep) {
    drawLine(cv, 10, 10, 20, 14, 3);
    drawLine(cv, 50, 40, 47, 30, 4);  // steep, drawn backwards
    EXPECT_EQ(at(10, 10), 3);
    EXPECT_EQ(at(20, 14), 3);
    EXPECT_EQ(count(3), 11);
    EXPECT_EQ(at(50, 40), 4);
    EXPECT_EQ(at(47, 30), 4);
    EXPECT_EQ(count(4), 11);
}

TEST_F(DrawTest, CoordinatesRoundHalvesToEven) {
    drawPixel(cv, 2.5, 3.5, 5);
    drawPixel(cv, 6.4, 6.6, 6);
    EXPECT_EQ(at(2, 4), 5);
    EXPECT_EQ(at(6, 7), 6);
}

TEST_F(DrawTest, BoxesIncludeBothCorners) {
    drawBox(cv, 30, 20, 10, 10, 7);
    EXPECT_EQ(at(10, 10), 7);
    EXPECT_EQ(at(30, 20), 7);
    EXPECT_EQ(at(20, 15), 0);
    EXPECT_EQ(count(7), 2 * 21 + 2 * 9);
    drawFilledBox(cv, 40, 40, 44, 42, 8);
    EXPECT_EQ(count(8), 15);
}

TEST_F(DrawTest, ViewportOffsetsAndClips) {
    cv.setViewport(50, 40, 59, 49);
    drawFilledBox(cv, -100, -100, 100, 100, 2);
    drawPixel(cv, 0, 0, 9);
    EXPECT_EQ(count(2) + count(9), 100);
    EXPECT_EQ(at(50, 40), 9);
    EXPECT_EQ(at(59, 49), 2);
    EXPECT_EQ(at(60, 49), 0);
}

TEST_F(DrawTest, FloodFillStopsAtBorderNotDiagonally) {
    drawBox(cv, 10, 10, 40, 30, 15);
    drawLine(cv, 20, 11, 29, 20, 15);  // a diagonal wall is closed to 4-way steps
    drawLine(cv, 20, 11, 20, 20, 15);
    drawLine(cv, 20, 20, 29, 20, 15);
    drawPixel(cv, 35, 25, 6);  // any colour but the border's is filled over
    floodFill(cv, 12, 12, 4, 15);
    EXPECT_EQ(at(35, 25), 4);
    EXPECT_EQ(at(39, 29), 4);
    EXPECT_EQ(at(22, 15), 0);  // inside the triangle
    EXPECT_EQ(at(9, 9), 0);
    EXPECT_EQ(at(10, 10), 15);
}

TEST_F(DrawTest, FloodFillClippedToViewportAndStartRules) {
    cv.setViewport(100, 100, 149, 119);
    floodFill(cv, 5, 5, 3, 15);
    EXPECT_EQ(count(3), 50 * 20);
    EXPECT_EQ(at(99, 100), 0);

    const int before = count(3);
    floodFill(cv, 60, 5, 4, 15);  // outside the view
    floodFill(cv, 5, 5, 4, 3);    // on the border colour
    EXPECT_EQ(count(3), before);
    EXPECT_EQ(count(4), 0);
}

TEST_F(DrawTest, FloodFillOfWholeLargeScreen) {
    cv.open(960, 540);
    drawLine(cv, 0, 270, 959, 271, 15);
    floodFill(cv, 480, 0, 1, 15);
    EXPECT_EQ(at(959, 269), 1);
    EXPECT_EQ(at(0, 272), 0);
}

TEST_F(DrawTest, TileFillAlignsWithScreenCorner) {
    // Two rows: pixels 0-5 and 7 colour 15, pixel 6 colour 7; then 1 1 1 1 1 1 0 0.
    const std::string tile = "\xFF\xFF\xFF\xFD\xFC";
    cv.setViewport(13, 21, 40, 40);
    tileFill(cv, 0, 0, tile, 12);
    const int want[2][8] = {{15, 15, 15, 15, 15, 15, 7, 15}, {1, 1, 1, 1, 1, 1, 0, 0}};
    for (int y = 21; y <= 40; ++y)
        for (int x = 13; x <= 40; ++x) ASSERT_EQ(at(x, y), want[y % 2][x % 8]) << x << "," << y;
    EXPECT_EQ(at(12, 21), 0);
    EXPECT_EQ(at(41, 21), 0);
}

TEST_F(DrawTest, ArcRunsAnticlockwiseAndBoundsFill) {
    drawArc(cv, 100, 75, 40, 15, 0, kPi);  // the upper half
    EXPECT_EQ(at(140, 75), 15);
    EXPECT_EQ(at(100, 35), 15);
    EXPECT_EQ(at(60, 75), 15);
    EXPECT_EQ(at(100, 115), 0);
    drawLine(cv, 60, 75, 140, 75, 15);
    floodFill(cv, 100, 60, 4, 15);
    EXPECT_EQ(at(100, 40), 4);
    EXPECT_EQ(at(100, 30), 0);
    EXPECT_EQ(at(100, 80), 0);
    EXPECT_EQ(at(0, 0), 0);

    // An end angle below the start wraps through angle 0: the right half.
    cv.open(200, 150);
    drawArc(cv, 100, 75, 30, 2, 1.5 * kPi, 0.5 * kPi);
    EXPECT_EQ(at(130, 75), 2);
    EXPECT_EQ(at(100, 105), 2);
    EXPECT_EQ(at(70, 75), 0);
    EXPECT_EQ(at(100, 45), 2);
}

TEST_F(DrawTest, PutImageClipsAndDrawsColourZero) {
    Image img(16, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x) img.set(x, y, static_cast<uint8_t>((x + y) % 2 ? 0 : 9));
    drawFilledBox(cv, 0, 0, 199, 149, 6);
    cv.setViewport(10, 10, 19, 19);
    putImage(cv, img, -5, -5);
    EXPECT_EQ(count(9) + count(0), 100);
    EXPECT_EQ(at(10, 10), 9);  // image pixel (5, 5)
    EXPECT_EQ(at(11, 10), 0);
    EXPECT_EQ(at(9, 10), 6);
}

TEST_F(DrawTest, ScreenCopyRestoresWholeScreen) {
    drawPixel(cv, 199, 149, 5);
    Image copy = copyScreen(cv);
    cv.setViewport(50, 50, 60, 60);
    drawFilledBox(cv, 0, 0, 10, 10, 3);
    cv.plotAbsolute(0, 0, 1);
    restoreScreen(cv, copy);
    EXPECT_EQ(count(3), 0);
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(199, 149), 5);
}

TEST_F(DrawTest, CommandsMoveDrawAndKeepColour) {
    cv.setViewport(20, 20, 119, 119);
    drawCommands(cv, "BM 10, 10C4R3D2BR2C 9F1E1G1H1");
    EXPECT_EQ(at(30, 30), 4);  // view (10, 10): the blind move drew nothing on its way
    EXPECT_EQ(at(33, 30), 4);
    EXPECT_EQ(at(33, 32), 4);
    EXPECT_EQ(count(4), 6);
    EXPECT_EQ(at(34, 32), 0);  // the blind step to (15, 12)
    EXPECT_EQ(at(35, 32), 9);
    EXPECT_EQ(at(36, 33), 9);
    EXPECT_EQ(at(37, 32), 9);
    EXPECT_EQ(count(9), 3);
    drawCommands(cv, "U3");  // the colour lasts from one string to the next
    EXPECT_EQ(at(35, 29), 9);
    EXPECT_EQ(count(0), 200 * 150 - 6 - 6);
}

// The player figure's strings: each piece of the right-facing one is the
// left-facing piece with L/R, E/H and F/G exchanged.
const std::string kFigL =
    "BR9BD1C4L3D1L1R1C5R1C4R1C5R1C4R1F1C5L1C4L1C5L1C4L1C5L1C4L2G1R9BG1C14L7"
    "BD1C12R3C14R4D1L2C12L3C11L1C1L1BG1C12R5C5R1C12R1C14R1D1L1C12L6D1"
    "R1C4R1C12R4D1L5BF1C1R4D3F1D2G1D3BD1C0L4E1C1R2U1L2U1R2U1L2U1R4U1L4"
    "E1R3U1L2U1R1BH1C9L2D1R2D1L2D1R1L2D1R2BD1C12L2D1BU3BL1C1U1R1U1L1U1"
    "R1U1";

std::string mirrored(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        switch (c) {
            case 'L':
                c = 'R';
                break;
            case 'R':
                c = 'L';
                break;
            case 'E':
                c = 'H';
                break;
            case 'H':
                c = 'E';
                break;
            case 'F':
                c = 'G';
                break;
            case 'G':
                c = 'F';
                break;
            default:
                break;
        }
    }
    return out;
}

TEST_F(DrawTest, FigureCoversItsCellAndMirrors) {
    ASSERT_EQ(kFigL.size(), 268u);
    cv.open(64, 48);
    drawFilledBox(cv, 0, 0, 63, 47, 2);  // a colour the figure never uses
    drawCommands(cv, "BM" + std::string(" 16") + "," + " 24" + kFigL);
    drawCommands(cv, "BM 48, 24" + mirrored(kFigL));
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            if (at(x, y) != 2) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_EQ(minX, 16 + 3);
    EXPECT_EQ(maxX, 16 + 12);
    EXPECT_EQ(minY, 24 + 1);
    EXPECT_EQ(maxY, 24 + 23);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x <= 16; ++x)
            ASSERT_EQ(at(16 + x, 24 + y), at(32 + 16 - x, 24 + y)) << x << "," << y;
}

// A colour outside 0-15 is a bad argument: the fault report, nothing drawn.
TEST_F(DrawTest, ColoursOutsideTheSixteenAreAFault) {
    const std::function<void(Canvas&, int)> kDraws[] = {
        [](Canvas& c, int colour) { drawPixel(c, 5, 5, colour); },
        [](Canvas& c, int colour) { drawLine(c, 0, 0, 9, 9, colour); },
        [](Canvas& c, int colour) { drawBox(c, 0, 0, 9, 9, colour); },
        [](Canvas& c, int colour) { drawFilledBox(c, 0, 0, 9, 9, colour); },
        [](Canvas& c, int colour) { drawArc(c, 50, 50, 20, colour, 0, 1); },
        [](Canvas& c, int colour) { floodFill(c, 5, 5, colour, 15); },
        [](Canvas& c, int colour) { floodFill(c, 5, 5, 4, colour); },
        [](Canvas& c, int colour) { tileFill(c, 5, 5, "\xFF\xFF\xFF\xFF", colour); },
        [](Canvas& c, int colour) { drawCommands(c, "C" + std::to_string(colour) + "R5"); },
    };
    for (size_t i = 0; i < std::size(kDraws); ++i) {
        for (int colour : {-1, 16, 255}) {
            SCOPED_TRACE(::testing::Message() << "drawing " << i << ", colour " << colour);
            cv.open(200, 150);
            try {
                kDraws[i](cv, colour);
                ADD_FAILURE() << "no fault";
            } catch (const Fault& fault) {
                EXPECT_STREQ(fault.what(), "Illegal function call");
            }
            EXPECT_EQ(count(0), 200 * 150);
        }
        cv.open(200, 150);
        kDraws[i](cv, 15);  // the highest colour is fine
        EXPECT_GT(count(15) + count(4), 0) << "drawing " << i;
    }
    // A colour that rounds into 0-15 is that colour.
    cv.open(200, 150);
    drawCommands(cv, "BM0,0C15.4R3C-.4R3");
    EXPECT_EQ(at(1, 0), 15);
    EXPECT_EQ(at(5, 0), 0);
}

// Coordinates far beyond the screen, also beyond 32 bits, draw the part of
// the figure that falls on the view, and nothing else.
TEST_F(DrawTest, FarCoordinatesDrawTheirVisiblePart) {
    cv.setViewport(20, 30, 119, 89);              // 100 x 60
    drawLine(cv, -1e300, 20, 1e300, 20, 7);       // along row 20
    drawLine(cv, 70, 1e300, 70, -1e300, 8);       // up column 70
    drawLine(cv, -1e12, 5, 1e12, 7, 1);           // runs along row 6
    drawLine(cv, 40, -1e9, 40, 1e9, 2);           // down column 40
    drawBox(cv, -1e9, 10, 1e9, 50, 3);            // rows 10 and 50, sides out of sight
    drawFilledBox(cv, -1e12, 55, 1e12, 1e12, 4);  // rows 55-59
    drawPixel(cv, 1e12, 5, 5);
    drawPixel(cv, -1e300, 5, 5);
    drawPixel(cv, std::nan(""), 5, 5);
    // Both ends beyond any whole-pixel range: the line x = -y, which meets
    // the view only at its corner.
    drawLine(cv, 1e300, -1e300, -1e300, 1e300, 6);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const int vx = x - 20, vy = y - 30;
            int want = 0;
            if (vx < 0 || vy < 0 || vx >= 100 || vy >= 60)
                want = 0;
            else if (vy >= 55)
                want = 4;
            else if (vy == 10 || vy == 50)
                want = 3;
            else if (vx == 40)
                want = 2;
            else if (vy == 6)
                want = 1;
            else if (vx == 70)
                want = 8;
            else if (vy == 20)
                want = 7;
            else if (vx == 0 && vy == 0)
                want = 6;
            ASSERT_EQ(at(x, y), want) << vx << "," << vy;
        }
}

// Each drawing call marks the rectangle it changed once: exactly the
// pixels it drew, clipped to the view.
TEST_F(DrawTest, EachCallMarksWhatItChanged) {
    cv.takeChanged();
    cv.setViewport(10, 20, 109, 79);
    struct Case {
        const char* what;
        std::function<void()> draw;
        PixelRect changed;  // screen pixels
    };
    Image sprite(16, 24);
    const Case cases[] = {
        {"line", [&] { drawLine(cv, -5, 3, 30, 10, 1); }, {10, 24, 40, 30}},
        {"far line", [&] { drawLine(cv, -1e12, 5, 1e12, 7, 1); }, {10, 26, 109, 26}},
        {"box", [&] { drawBox(cv, 90, 50, 200, 70, 2); }, {100, 70, 109, 79}},
        {"filled box", [&] { drawFilledBox(cv, -9, -9, 4, 5, 3); }, {10, 20, 14, 25}},
        {"image", [&] { putImage(cv, sprite, 95, -4); }, {105, 20, 109, 39}},
        {"arc", [&] { drawArc(cv, 0, 0, 10, 4, 0, 2 * kPi); }, {10, 20, 20, 30}},
        {"outside", [&] { drawFilledBox(cv, 200, 0, 300, 10, 5); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.draw();
        const ChangedArea area = cv.takeChanged();
        EXPECT_LE(area.size(), 1u);
        const PixelRect changed = area.bounds();
        EXPECT_EQ(changed.x1, c.changed.x1);
        EXPECT_EQ(changed.y1, c.changed.y1);
        EXPECT_EQ(changed.x2, c.changed.x2);
        EXPECT_EQ(changed.y2, c.changed.y2);
    }
}

TEST_F(DrawTest, ScreenCopyOfAnotherSizeRestoresTheSharedPart) {
    Image small(50, 40);
    std::fill(small.px.begin(), small.px.end(), 7);
    cv.takeChanged();
    restoreScreen(cv, small);
    EXPECT_EQ(count(7), 50 * 40);
    EXPECT_EQ(at(49, 39), 7);
    EXPECT_EQ(at(50, 39), 0);
    const PixelRect changed = cv.takeChanged().bounds();
    EXPECT_EQ(changed.width(), 50);
    EXPECT_EQ(changed.height(), 40);

    Image wide(300, 10);
    std::fill(wide.px.begin(), wide.px.end(), 9);
    restoreScreen(cv, wide);
    EXPECT_EQ(count(9), 200 * 10);
}

// A string that moves by whole pixels is put down from a kept drawing of it
// when the pen stands on a whole pixel; the picture, the pen and its colour
// end as when the string is run command by command (here forced by an
// absolute move in the same string), also where the view cuts it off.
TEST_F(DrawTest, KeptDrawingsOfAStringMatchRunningIt) {
    const std::string strings[] = {kFigL, mirrored(kFigL), "C3R5D5L5U5BF2C12E2F2G2H2",
                                   "BR2C7D8R8U8L8", "C2 U 3 ; R 12"};
    for (const std::string& s : strings) {
        for (const auto& [x, y] :
             {std::pair{40.0, 30.0}, {-3.0, 25.0}, {95.0, 58.0}, {1.0, -10.0}}) {
            SCOPED_TRACE(::testing::Message() << s << " at " << x << "," << y);
            Canvas kept, run;
            for (Canvas* c : {&kept, &run}) {
                c->open(120, 80);
                c->setViewport(2, 3, 101, 62);
            }
            kept.penX = x;
            kept.penY = y;
            drawCommands(kept, s);
            drawCommands(run, "BM" + std::to_string(x) + "," + std::to_string(y) + s);
            ASSERT_TRUE(kept.screen().px == run.screen().px);
            EXPECT_EQ(kept.penX, run.penX);
            EXPECT_EQ(kept.penY, run.penY);
            EXPECT_EQ(kept.penColour, run.penColour);
            const PixelRect a = kept.takeChanged().bounds(), b = run.takeChanged().bounds();
            EXPECT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2);
        }
    }
}

// Strings drawn in turn, more of them than are kept parsed, each draw as
// themselves; a string with an error draws up to it and then faults, every
// time it is drawn.
TEST_F(DrawTest, ManyStringsInTurnEachDrawThemselves) {
    for (int round = 0; round < 3; ++round)
        for (int n = 1; n <= 20; ++n) {
            cv.open(200, 150);
            drawCommands(cv, "BM0," + std::to_string(n) + "C" + std::to_string(n % 16) + "R" +
                                 std::to_string(n));
            EXPECT_EQ(at(n, n), n % 16) << n;
            EXPECT_EQ(at(n + 1, n), 0) << n;
        }
    for (int round = 0; round < 2; ++round) {
        cv.open(200, 150);
        cv.penX = cv.penY = 0;
        EXPECT_THROW(drawCommands(cv, "C2R4Z9R4"), Fault);
        EXPECT_EQ(count(2), 5);
        EXPECT_EQ(cv.penX, 4);
        EXPECT_THROW(drawCommands(cv, "C2D4M7"), Fault);
        EXPECT_EQ(count(2), 9);
    }
}

}  // namespace
}  // namespace quarlton
