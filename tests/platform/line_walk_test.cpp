#include "platform/line_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace quarlton {
namespace {

using Points = std::vector<std::pair<int64_t, int64_t>>;

// The line stepping as it was before it could clip: every point of the
// line in turn, kept when it lands in the view. Only for lines whose
// arithmetic stays within 32 bits.
Points steppedPoints(int x1, int y1, int x2, int y2, int w, int h) {
    Points points;
    auto plot = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h) points.emplace_back(x, y);
    };
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    if (dx >= dy) {
        int err = dx / 2;
        for (int i = 0, y = y1; i <= dx; ++i, x1 += sx) {
            plot(x1, y);
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        }
    } else {
        int err = dy / 2;
        for (int i = 0, x = x1; i <= dy; ++i, y1 += sy) {
            plot(x, y1);
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
    return points;
}

// The points walked, which end at the last point the walk gives out at its
// start (the drawn box is marked before the points are set).
Points walkedPoints(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int w, int h) {
    Points points;
    LineWalk walk(x1, y1, x2, y2, w, h);
    const std::pair<int64_t, int64_t> last{walk.lastX(), walk.lastY()};
    for (; walk.remaining() > 0; walk.next()) points.emplace_back(walk.x(), walk.y());
    if (!points.empty()) {
        EXPECT_EQ(points.back(), last) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
    return points;
}

// Every line with both ends in a small square around an 8 x 6 view: all
// slopes and directions, ends inside, beside and beyond each edge.
TEST(LineWalk, SmallLinesVisitExactlyTheSteppedPointsInOrder) {
    for (int x1 = -5; x1 <= 12; ++x1)
        for (int y1 = -5; y1 <= 10; ++y1)
            for (int x2 = -5; x2 <= 12; ++x2)
                for (int y2 = -5; y2 <= 10; ++y2)
                    ASSERT_EQ(walkedPoints(x1, y1, x2, y2, 8, 6),
                              steppedPoints(x1, y1, x2, y2, 8, 6))
                        << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
}

// Random lines, short and long, most of them through views of random
// sizes: the clipped walk enters each line at the step and with the error
// the whole stepping has there.
TEST(LineWalk, RandomLinesVisitExactlyTheSteppedPoints) {
    std::mt19937 random(1234);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    for (int n = 0; n < 4000; ++n) {
        const int w = pick(1, 80), h = pick(1, 80);
        const int reach = n % 20 == 0 ? 100000 : 400;
        const int x1 = pick(-reach, reach), y1 = pick(-reach, reach);
        int x2 = pick(-reach, reach), y2 = pick(-reach, reach);
        if (n % 4 != 0) {
            // Through a point in or beside the view: the far end mirrors the near one.
            x2 = 2 * pick(-10, w + 10) - x1 + pick(-3, 3);
            y2 = 2 * pick(-10, h + 10) - y1 + pick(-3, 3);
        }
        ASSERT_EQ(walkedPoints(x1, y1, x2, y2, w, h), steppedPoints(x1, y1, x2, y2, w, h))
            << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") in " << w << "x" << h;
    }
}

struct FarLine {
    int64_t x1, y1, x2, y2;
    Points expected;  // in a 40 x 30 view
};

Points row(int64_t y, int64_t from, int64_t to) {
    Points points;
    for (int64_t x = from; from <= to ? x <= to : x >= to; x += from <= to ? 1 : -1)
        points.emplace_back(x, y);
    return points;
}

// Lines reaching far beyond the screen, beyond 32 bits too, visit only
// their visible points, and those are where the line runs.
TEST(LineWalk, FarLinesVisitOnlyTheirVisiblePoints) {
    constexpr int64_t kBillion = 1000000000, kTrillion = 1000000000000;
    Points diagonal;  // half a pixel down per pixel across, through (0, 0)
    for (int64_t x = 0; x < 40; ++x) diagonal.emplace_back(x, x / 2);
    const FarLine cases[] = {
        {-kTrillion, 5, kTrillion, 7, row(6, 0, 39)},
        {kTrillion, 7, -kTrillion, 5, row(6, 39, 0)},
        {-kBillion, 10, kBillion, 10, row(10, 0, 39)},
        {-2147483648LL, 3, 2147483647LL, 3, row(3, 0, 39)},
        {-2 * kTrillion, -kTrillion, 2 * kTrillion, kTrillion, diagonal},
        {5, -kTrillion, 5, kTrillion,
         [] {
             Points column;
             for (int64_t y = 0; y < 30; ++y) column.emplace_back(5, y);
             return column;
         }()},
        {-kTrillion, -kTrillion, -kBillion, kTrillion, {}},
        {int64_t{1} << 60, 0, -(int64_t{1} << 60), 29, row(14, 39, 0)},
    };
    for (const FarLine& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
        LineWalk walk(c.x1, c.y1, c.x2, c.y2, 40, 30);
        EXPECT_LE(walk.remaining(), 40);
        EXPECT_EQ(walkedPoints(c.x1, c.y1, c.x2, c.y2, 40, 30), c.expected);
    }
}

}  // namespace
}  // namespace quarlton
