#include "platform/draw.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "platform/canvas.h"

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
    cv.screen().set(0, 0, 1);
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

}  // namespace
}  // namespace quarlton
