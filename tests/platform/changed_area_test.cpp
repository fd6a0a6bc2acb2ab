#include "platform/changed_area.h"

#include <gtest/gtest.h>

namespace quarlton {
namespace {

bool same(const PixelRect& a, const PixelRect& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

ChangedArea marked(std::initializer_list<PixelRect> rects) {
    ChangedArea area;
    for (const PixelRect& r : rects) area.add(r);
    area.tidy();
    return area;
}

// A map cell and a line of the side panel stay apart; neighbouring cells,
// glyphs along a line and anything inside a kept rectangle join it.
TEST(ChangedArea, FarApartStaysApartAndNeighboursJoin) {
    const ChangedArea apart = marked({{100, 100, 115, 123}, {700, 400, 779, 415}});
    EXPECT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart.pixelCount(), 16 * 24 + 80 * 16);

    ChangedArea line;
    for (int x = 0; x < 80; x += 8) line.add({x, 16, x + 7, 31});
    line.tidy();
    ASSERT_EQ(line.size(), 1u);
    EXPECT_TRUE(same(*line.begin(), {0, 16, 79, 31}));

    const ChangedArea inside = marked({{0, 0, 99, 99}, {10, 10, 20, 20}});
    EXPECT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside.pixelCount(), 100 * 100);
}

// Two rectangles that grew towards each other are one when taken.
TEST(ChangedArea, GrownRectanglesAreTidiedIntoOne) {
    ChangedArea area;
    area.add({0, 0, 15, 23});
    area.add({200, 0, 215, 23});
    area.add({16, 0, 199, 23});  // joins the first, and now touches the second
    area.tidy();
    ASSERT_EQ(area.size(), 1u);
    EXPECT_TRUE(same(area.bounds(), {0, 0, 215, 23}));
}

// With every place taken, a new rectangle joins the one it costs least to
// grow; nothing marked is ever lost.
TEST(ChangedArea, AFullAreaMergesWhereItCostsLeast) {
    ChangedArea area;
    for (int i = 0; i < static_cast<int>(ChangedArea::kMaxRects); ++i)
        area.add({i * 100, 0, i * 100 + 9, 9});
    ASSERT_EQ(area.size(), ChangedArea::kMaxRects);
    area.add({205, 300, 214, 309});  // far below, closest to the third
    EXPECT_EQ(area.size(), ChangedArea::kMaxRects);
    EXPECT_TRUE(area.contains(210, 305));
    for (int i = 0; i < static_cast<int>(ChangedArea::kMaxRects); ++i)
        EXPECT_TRUE(area.contains(i * 100 + 5, 5)) << i;
    EXPECT_EQ(area.pixelCount(), 5 * 100 + 15 * 310);
}

}  // namespace
}  // namespace quarlton
