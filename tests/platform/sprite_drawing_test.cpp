#include <gtest/gtest.h>

#include <algorithm>

#include "platform/fault.h"
#include "platform/headless_backend.h"
#include "platform/layout.h"
#include "platform/sprites.h"

namespace quarlton {
namespace {

// Sprite n is a plain block of colour n (for n 1-15); other entries stay empty.
class SpriteDrawing : public ::testing::Test {
protected:
    void open(int16_t wide) {
        GFXINIT(p_, wide);
        for (int n = 1; n < 16; ++n) {
            Image block(16, 24);
            std::fill(block.px.begin(), block.px.end(), static_cast<uint8_t>(n));
            p_.SPRIMG[n] = block;
        }
        p_.M = &map_;
        p_.OFFX = &offX_;
        p_.OFFY = &offY_;
    }
    void clear() { p_.canvas.fill(0); }
    const Image& screen() const { return p_.canvas.screen(); }
    long painted() {
        return std::count_if(screen().px.begin(), screen().px.end(), [](uint8_t c) { return c; });
    }
    // Whether exactly one 16x24 block of the colour lies at (x, y).
    bool blockAt(int x, int y, int colour) {
        return painted() == 16 * 24 && screen().at(x, y) == colour &&
               screen().at(x + 15, y + 23) == colour;
    }

    HeadlessBackend backend_;
    Platform p_{backend_};
    MapGrid map_;
    float offX_ = 0, offY_ = 0;
};

TEST_F(SpriteDrawing, PutCellDrawsExactlyTheVisibleCells) {
    open(-1);  // 40 x 20 cells from (16, 30)
    map_.cells.fill(7);
    offY_ = 10;
    struct Case {
        float column, row;
        bool drawn;
        int x, y;
    };
    const Case cases[] = {
        {0, 11, false, 0, 0},  {1, 11, true, 16, 30},    {40, 11, true, 640, 30},
        {41, 11, false, 0, 0}, {5, 10, false, 0, 0},     {5, 30, true, 80, 486},
        {5, 31, false, 0, 0},  {5.5f, 11, true, 88, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.column << "," << c.row);
        clear();
        PUTCELL(p_, c.column, c.row);
        if (c.drawn)
            EXPECT_TRUE(blockAt(c.x, c.y, 7));
        else
            EXPECT_EQ(painted(), 0);
    }
}

TEST_F(SpriteDrawing, PutCellFollowsTheClassicSidewaysScroll) {
    open(0);  // 32 x 18 cells from (16, 24)
    offX_ = 8;
    map_(8, 1) = 3;
    map_(9, 1) = 4;
    map_(40, 18) = 5;
    PUTCELL(p_, 8, 1);
    EXPECT_EQ(painted(), 0);
    PUTCELL(p_, 9, 1);
    EXPECT_TRUE(blockAt(16, 24, 4));
    clear();
    PUTCELL(p_, 40, 18);
    EXPECT_TRUE(blockAt(16 + 31 * 16, 24 + 17 * 24, 5));
}

TEST_F(SpriteDrawing, SpriteNumbersRoundAndMustBeInTheTable) {
    open(-1);
    PUTSPR(p_, 2.5f, 100, 100);  // a half goes to the even neighbour
    EXPECT_TRUE(blockAt(100, 100, 2));
    clear();
    PUTSPR(p_, 20, 100, 100);  // an entry the library did not fill
    PUTSPR(p_, 63.4f, 100, 100);
    EXPECT_EQ(painted(), 0);
    for (float bad : {-1.0f, 63.5f, 64.0f}) {
        SCOPED_TRACE(bad);
        try {
            PUTSPR(p_, bad, 0, 0);
            ADD_FAILURE() << "no fault";
        } catch (const Fault& f) {
            EXPECT_STREQ(f.what(), "Subscript out of range");
        }
    }
    map_(3, 3) = 64;
    EXPECT_THROW(PUTCELL(p_, 3, 3), Fault);
}

TEST_F(SpriteDrawing, PutAbsIgnoresTheViewAndKeepsIt) {
    open(-1);
    SETVIEW(p_, VIEW_INTERIOR);  // viewport from x 64
    PUTSPR(p_, 1, 0, 0);
    EXPECT_TRUE(blockAt(64, 0, 1));
    clear();
    PUTABS(p_, 2, 10, 40);
    EXPECT_TRUE(blockAt(10, 40, 2));
    EXPECT_EQ(p_.VIEWKIND, VIEW_INTERIOR);
    clear();
    PUTSPR(p_, 3, 0, 0);
    EXPECT_TRUE(blockAt(64, 0, 3));
}

}  // namespace
}  // namespace quarlton
