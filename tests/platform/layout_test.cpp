/*
 * Checks the layout setup on a headless backend. GFXINIT chooses the wide (-1) or classic (0)
 * layout, sets the field, panel and view positions, the text grid and the canvas size, and fits
 * the window to the desktop through the backend's recorded moves. Later tests cover the viewport
 * each view kind sets, how LOCATEI and LOCATES shift text into a view, and how CELLX and CELLY
 * turn map cells into pixels under the current scroll.
 */
#include "platform/layout.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"

namespace quarlton {
namespace {

struct FitCase {
    int desktopW, desktopH;
    int16_t wide;
    int scale;  // 0 when the window is left alone
    int x, y;   // expected position (checked when not 0)
};

class LayoutFitWindow : public ::testing::TestWithParam<FitCase> {};

TEST_P(LayoutFitWindow, ScalesAndCentresTheWindow) {
    const FitCase c = GetParam();
    HeadlessBackend backend;
    backend.desktopWidth = c.desktopW;
    backend.desktopHeight = c.desktopH;
    Platform p(backend);
    GFXINIT(p, c.wide);
    const int w = c.wide ? 960 : 640, h = c.wide ? 540 : 480;
    if (c.scale == 0) {
        EXPECT_TRUE(backend.moves.empty());
        EXPECT_EQ(backend.nowMs, 0);  // no pause either
        return;
    }
    ASSERT_EQ(backend.moves.size(), 1u);
    const auto& m = backend.moves[0];
    // The case expecting x 312 and y 160 puts the frame at 16 by 40: the doubled 960 × 540 picture
    // makes a 1936 × 1120 window, and (2560 − 1936) / 2 = 312 and (1440 − 1120) / 2 = 160.
    EXPECT_EQ(m.width, w * c.scale + backend.frameWidth);
    EXPECT_EQ(m.height, h * c.scale + backend.frameHeight);
    EXPECT_EQ(m.x, (c.desktopW - m.width) / 2);
    EXPECT_EQ(m.y, (c.desktopH - m.height) / 2);
    if (c.x != 0) {
        EXPECT_EQ(m.x, c.x);
        EXPECT_EQ(m.y, c.y);
    }
    EXPECT_EQ(m.flags, 20u);
    EXPECT_EQ(backend.client.right, w * c.scale);
    EXPECT_EQ(backend.client.bottom, h * c.scale);
    EXPECT_GE(backend.nowMs, 100);  // waited 0.1 s for the window first
    EXPECT_LT(backend.nowMs, 130);
}

// The expected scales match the largest whole factor whose framed window still fits, with 1
// leaving the window alone. On 3840 × 2160 the wide layout gets 3 because 4 × 960 + 16 exceeds
// 3840. On 1024 × 768 neither layout fits doubled.
INSTANTIATE_TEST_SUITE_P(
    Desktops, LayoutFitWindow,
    ::testing::Values(FitCase{1920, 1080, -1, 0, 0, 0}, FitCase{1920, 1080, 0, 2, 0, 0},
                      FitCase{2560, 1440, -1, 2, 312, 160}, FitCase{2560, 1440, 0, 2, 0, 0},
                      FitCase{3840, 2160, -1, 3, 0, 0}, FitCase{3840, 2160, 0, 4, 0, 0},
                      FitCase{1024, 768, -1, 0, 0, 0}));

TEST(LayoutFitWindowFailures, NoWindowOrFailedQueryLeavesItAlone) {
    HeadlessBackend backend;
    backend.desktopWidth = 2560;
    backend.desktopHeight = 1440;
    Platform p(backend);
    GFXINIT(p, 0);
    // GFXINIT already made one move, so a count that stays at 1 shows that neither FITWINDOW call
    // below moved the window.
    ASSERT_EQ(backend.moves.size(), 1u);
    backend.windowOpen = false;  // handle 0
    FITWINDOW(p);
    backend.windowOpen = true;
    backend.handle = 0;
    FITWINDOW(p);
    EXPECT_EQ(backend.moves.size(), 1u);
}

TEST(LayoutGfxInit, SetsEveryValueOfBothLayouts) {
    using V = std::array<int, 17>;
    const V wide{-1, 40, 20, 16, 30, 85, 98, 34, 33, 64, 8, 160, 32, 20, 2, 960, 540};
    const V classic{0, 32, 18, 16, 24, 69, 70, 10, 30, 0, 0, 0, 0, 0, 0, 640, 480};
    for (int16_t flag : {-1, 0}) {
        HeadlessBackend backend;
        Platform p(backend);
        GFXINIT(p, flag);
        const V got{p.WIDE,           p.VC,  p.VR,  p.FX0, p.FY0, p.HUDC, p.HX,  p.HW,
                    p.HBOT,           p.IXP, p.IXC, p.SXP, p.SYP, p.SXC,  p.SYR, p.canvas.width(),
                    p.canvas.height()};
        EXPECT_EQ(got, flag ? wide : classic);
        // The panel reaches the last column in both layouts: 85 + 34 + 1 = 120 wide and 69 + 10 +
        // 1 = 80 classic.
        EXPECT_EQ(p.text.rows(), flag ? 33 : 30);
        EXPECT_EQ(p.text.columns(), flag ? 120 : 80);
        EXPECT_EQ(backend.caption, "Quarlton");
        EXPECT_EQ(p.VIEWKIND, 0);
        // The side panel ends in the screen's last text column.
        EXPECT_EQ(p.HUDC + p.HW + 1, p.text.columns());
    }
}

TEST(LayoutViews, ViewportPerKind) {
    HeadlessBackend backend;
    Platform p(backend);
    GFXINIT(p, -1);
    // In the wide layout, view 1 starts at the interior's x of 64 (IXP) on the top row, and the
    // scene view starts at SXP, SYP = 160, 32.
    SETVIEW(p, 1);
    EXPECT_TRUE(p.canvas.hasViewport());
    EXPECT_EQ(p.canvas.viewX(), 64);
    EXPECT_EQ(p.canvas.viewY(), 0);
    SCENEBEGIN(p);
    EXPECT_EQ(p.VIEWKIND, 2);
    EXPECT_EQ(p.canvas.viewX(), 160);
    EXPECT_EQ(p.canvas.viewY(), 32);
    VIEWNONE(p);
    EXPECT_EQ(p.VIEWKIND, 0);
    EXPECT_FALSE(p.canvas.hasViewport());
    INTERIORBEGIN(p);
    EXPECT_EQ(p.VIEWKIND, 1);
    EXPECT_EQ(p.canvas.viewX(), 64);

    GFXINIT(p, 0);  // the classic layout has no viewports at all
    SETVIEW(p, 1);
    EXPECT_FALSE(p.canvas.hasViewport());
    SETVIEW(p, 2);
    EXPECT_FALSE(p.canvas.hasViewport());
}

TEST(LayoutViews, InteriorBeginClearsOnlyTheMapField) {
    HeadlessBackend backend;
    Platform p(backend);
    GFXINIT(p, -1);
    const Image& s = p.canvas.screen();
    p.canvas.fill(7);
    INTERIORBEGIN(p);
    // The map field starts at FX0, FY0 = 16, 30 and spans 640 × 480, so its last pixel is 655,
    // 509. Each probe pairs a corner of the field with the pixel just outside it.
    EXPECT_EQ(s.at(16, 30), 0);
    EXPECT_EQ(s.at(655, 509), 0);
    EXPECT_EQ(s.at(15, 30), 7);
    EXPECT_EQ(s.at(656, 509), 7);
    EXPECT_EQ(s.at(16, 510), 7);
    EXPECT_EQ(s.at(700, 10), 7);  // interior view outside the map field
}

TEST(LayoutLocate, ViewTextPositions) {
    struct Case {
        int16_t wide;
        bool page;
        float r, c;
        int row, column;
    };
    // In the wide layout LOCATEI adds IXC = 8 columns, and LOCATES adds SYR = 2 rows and SXC = 20
    // columns; the classic layout adds nothing. Halves round to even, so 2.5 gives row 2, 3.5
    // gives row 4 + 2 = 6 and 0.5 gives column 0 + 20.
    const Case cases[] = {
        {-1, false, 1, 1, 1, 9},       {0, false, 1, 1, 1, 1},         {-1, true, 1, 1, 3, 21},
        {0, true, 1, 1, 1, 1},         {-1, false, 2.5f, 1.5f, 2, 10},  // halves to even
        {-1, true, 3.5f, 0.5f, 6, 20},
    };
    for (const Case& c : cases) {
        HeadlessBackend backend;
        Platform p(backend);
        GFXINIT(p, c.wide);
        if (c.page) {
            LOCATES(p, c.r, c.c);
        } else {
            LOCATEI(p, c.r, c.c);
        }
        EXPECT_EQ(p.text.row(), c.row) << c.r << "," << c.c;
        EXPECT_EQ(p.text.column(), c.column) << c.r << "," << c.c;
    }
}

TEST(LayoutCells, PixelPositionsFollowTheScroll) {
    HeadlessBackend backend;
    Platform p(backend);
    float offX = 8, offY = 10;
    p.OFFX = &offX;
    p.OFFY = &offY;
    GFXINIT(p, 0);
    EXPECT_EQ(VIEWOFFX(p), 8);
    // The values match FX0 + (column − 1 − VIEWOFFX) × 16: (9 − 1 − 8) × 16 + 16 = 16 and (1 − 1 −
    // 8) × 16 + 16 = −112. CELLY(11) lands on FY0 in both layouts because the row scroll is 10.
    EXPECT_EQ(CELLX(p, 9), 16);
    EXPECT_EQ(CELLX(p, 1), -112);
    EXPECT_EQ(CELLY(p, 11), 24);
    EXPECT_EQ(CELLY(p, 12.5f), 60);
    GFXINIT(p, -1);  // all 40 columns show in the wide layout
    EXPECT_EQ(VIEWOFFX(p), 0);
    EXPECT_EQ(CELLX(p, 1), 16);
    EXPECT_EQ(CELLY(p, 11), 30);
}

}  // namespace
}  // namespace quarlton
