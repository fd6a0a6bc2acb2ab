#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>

#include "platform/draw.h"
#include "platform/headless_backend.h"
#include "platform/input.h"
#include "platform/layout.h"

namespace quarlton {
namespace {

struct WritePath {
    const char* what;
    std::function<void(Platform&, int colour)> write;
};

// Every way the platform layer writes pixels, each changing some: what it
// draws must reach the window through the changed rectangles alone.
// Borders drawn for the fills come in a write of their own, so that their
// marks cannot cover for the fills.
const WritePath kWritePaths[] = {
    {"pixel", [](Platform& p, int c) { drawPixel(p.canvas, 5, 7, c); }},
    {"line", [](Platform& p, int c) { drawLine(p.canvas, 10, 12, 90, 47, c); }},
    {"far line", [](Platform& p, int c) { drawLine(p.canvas, -1e9, 30, 1e9, 36, c); }},
    {"box", [](Platform& p, int c) { drawBox(p.canvas, 150, 20, 2000, 900, c); }},
    {"filled box", [](Platform& p, int c) { drawFilledBox(p.canvas, 30, 40, 61, 70, c); }},
    {"arc", [](Platform& p, int c) { drawArc(p.canvas, 100, 100, 60, c, 0.5, 5); }},
    {"arc of huge angles", [](Platform& p, int c) { drawArc(p.canvas, 60, 90, 25, c, 0, 1e9); }},
    {"fill border", [](Platform& p, int) { drawBox(p.canvas, 40, 45, 90, 80, 15); }},
    {"flood fill", [](Platform& p, int c) { floodFill(p.canvas, 60, 62, c, 15); }},
    {"tile fill",
     [](Platform& p, int c) {
         const std::string tile = {static_cast<char>(0x55 * (c & 1)), static_cast<char>(0xF0),
                                   static_cast<char>(c * 16), '\x0F'};
         tileFill(p.canvas, 60, 62, tile, 15);
     }},
    {"fill of the whole view", [](Platform& p, int c) { floodFill(p.canvas, 3, 3, c, 15); }},
    {"image",
     [](Platform& p, int c) {
         Image img(16, 24);
         for (size_t i = 0; i < img.px.size(); ++i) img.px[i] = static_cast<uint8_t>((c + i) % 16);
         putImage(p.canvas, img, p.canvas.viewWidth() - 9, p.canvas.viewHeight() - 11);
     }},
    {"kept drawing",
     [](Platform& p, int c) {
         p.canvas.penX = 120;
         p.canvas.penY = 60;
         drawCommands(p.canvas, "C" + std::to_string(c) + "R9D6L9U6BF2E2F2G2H2");
     }},
    {"drawing commands",
     [](Platform& p, int c) {
         drawCommands(p.canvas, "BM70,20C" + std::to_string(c) + "R10D10M+5,7");
     }},
    {"plot", [](Platform& p, int c) { p.canvas.plot(2, 3, static_cast<uint8_t>(c)); }},
    {"plot on the screen",
     [](Platform& p, int c) {
         p.canvas.plotAbsolute(p.canvas.width() - 1, 1, static_cast<uint8_t>(c));
     }},
    {"smaller screen copy",
     [](Platform& p, int c) {
         Image copy(50, 40);
         std::fill(copy.px.begin(), copy.px.end(), static_cast<uint8_t>(c));
         restoreScreen(p.canvas, copy);
     }},
    {"text",
     [](Platform& p, int c) {
         p.text.setColours(c, 15 - c);
         p.text.locate(3, 5);
         p.text.print("Quarlton");
     }},
    {"text scrolling the window",
     [](Platform& p, int c) {
         p.text.setColours(15 - c, c);
         p.text.locate(p.text.rows() - 1, 1);
         p.text.print("a line below the window", true);
     }},
    {"text clearing the screen",
     [](Platform& p, int c) {
         p.text.setColours(15, c);
         p.text.clear();
     }},
};

// Every write path, in both layouts, with no viewport and with one away from
// the screen's corner, twice over in other colours, then the whole screen
// put back from a copy: after each, the window built only from the changed
// rectangles shows exactly the picture. A path that forgot to mark what it
// wrote would leave the window wrong.
TEST(CanvasWrites, EveryWritePathReachesTheWindow) {
    for (const int16_t wide : {int16_t{-1}, int16_t{0}}) {
        for (const bool viewport : {false, true}) {
            HeadlessBackend backend;
            Platform p(backend);
            GFXINIT(p, wide);
            if (viewport) p.canvas.setViewport(37, 21, 37 + 250, 21 + 150);
            const Image start = copyScreen(p.canvas);
            for (int round = 0; round < 2; ++round) {
                for (size_t i = 0; i < std::size(kWritePaths); ++i) {
                    const WritePath& path = kWritePaths[i];
                    SCOPED_TRACE(::testing::Message()
                                 << path.what << ", layout " << wide << ", viewport " << viewport
                                 << ", round " << round);
                    const Image before = copyScreen(p.canvas);
                    path.write(p, static_cast<int>(1 + (i + 3 * round) % 14));
                    EXPECT_FALSE(p.canvas.screen().px == before.px) << "nothing written";
                    presentIfChanged(p);
                    EXPECT_TRUE(backend.window.px == p.canvas.screen().px);
                    backend.window = p.canvas.screen();  // each path judged alone
                }
            }
            restoreScreen(p.canvas, start);
            presentIfChanged(p);
            EXPECT_TRUE(backend.window.px == start.px);
        }
    }
}

// Pixels handed out for writing are marked before they are written, so
// what the canvas reports as changed holds them, in view or screen
// coordinates, and single pixels set here and there are marked as one box.
TEST(CanvasWrites, WritablePixelsAreMarkedAsChanged) {
    Canvas cv;
    cv.open(64, 48);
    cv.setViewport(10, 20, 39, 39);
    cv.takeChanged();
    auto changed = [&cv] {
        const PixelRect r = cv.takeChanged().bounds();
        return std::array{r.x1, r.y1, r.x2, r.y2};
    };

    const WritablePixels rect = cv.writableRect({2, 3, 5, 4});
    rect.at(2, 3) = 7;
    std::fill_n(rect.row(2, 4, 4), 4, 8);
    EXPECT_EQ(changed(), (std::array{12, 23, 15, 24}));
    EXPECT_EQ(cv.screen().at(12, 23), 7);
    EXPECT_EQ(cv.screen().at(15, 24), 8);

    cv.writableScreenRect({0, 0, 3, 1}).at(3, 1) = 9;
    EXPECT_EQ(changed(), (std::array{0, 0, 3, 1}));
    EXPECT_EQ(cv.screen().at(3, 1), 9);

    const std::span<uint8_t> rows = cv.writableRows(46, 47);
    EXPECT_EQ(rows.size(), 2u * 64);
    rows.back() = 4;
    EXPECT_EQ(changed(), (std::array{0, 46, 63, 47}));
    EXPECT_EQ(cv.screen().at(63, 47), 4);

    {
        ScatteredPixels pixels(cv);
        pixels.set(1, 18, 5);
        pixels.set(29, 2, 6);
    }
    EXPECT_EQ(changed(), (std::array{11, 22, 39, 38}));
    EXPECT_EQ(cv.screen().at(11, 38), 5);
    EXPECT_EQ(cv.screen().at(39, 22), 6);
    { ScatteredPixels nothing(cv); }
    EXPECT_FALSE(cv.hasChanges());

    cv.fill(3);
    EXPECT_EQ(changed(), (std::array{0, 0, 63, 47}));
    EXPECT_EQ(std::count(cv.screen().px.begin(), cv.screen().px.end(), 3), 64 * 48);
}

}  // namespace
}  // namespace quarlton
