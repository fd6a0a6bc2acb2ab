#include "platform/arc_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <tuple>

#include "platform/canvas.h"
#include "platform/draw.h"

namespace quarlton {
namespace {

constexpr double kPi = std::numbers::pi;

// The arc as it was drawn before it could clip: every step of the circle in
// turn, each point kept when it lands in the view.
void steppedArc(Canvas& cv, double cx, double cy, double radius, int colour, double start,
                double end) {
    double sweep = end - start;
    if (sweep < 0) sweep += 2 * kPi;
    int steps = std::max(1, static_cast<int>(std::ceil(sweep * std::max(radius, 1.0) * 2)));
    for (int i = 0; i <= steps; ++i) {
        double a = start + sweep * i / steps;
        cv.plot(static_cast<int>(std::lrint(cx + radius * std::cos(a))),
                static_cast<int>(std::lrint(cy - radius * std::sin(a))),
                static_cast<uint8_t>(colour));
    }
}

int64_t stepsVisited(const ArcSteps& arc, int w, int h) {
    int64_t visited = 0;
    for (const auto& [first, last] : arc.visibleRanges(w, h)) visited += last - first + 1;
    return visited;
}

// Random arcs around and across a view, of every size up to a few times
// the view, wrapping through angle 0, sweeping more than a turn or with a
// negative radius: the arc visits only part of its steps, yet draws the
// very pixels that stepping all of them draws.
TEST(ArcSteps, RandomArcsDrawExactlyTheSteppedPoints) {
    std::mt19937 random(99);
    auto real = [&](double low, double high) {
        return std::uniform_real_distribution(low, high)(random);
    };
    for (int n = 0; n < 400; ++n) {
        const double radius = n % 10 == 0 ? real(-30, 3) : std::exp(real(0, 6));
        double cx = real(-150, 250), cy = real(-150, 200);
        if (n % 2 == 0) {
            // The circle runs through a point in or beside the view.
            const double towards = real(0, 2 * kPi);
            cx = real(-5, 125) + radius * std::cos(towards);
            cy = real(-5, 95) + radius * std::sin(towards);
        }
        const double start = real(0, 2 * kPi);
        const double end = n % 7 == 0 ? start + real(6, 9) : real(0, 2 * kPi);
        Canvas clipped, stepped;
        for (Canvas* cv : {&clipped, &stepped}) {
            cv->open(120, 90);
            if (n % 3 == 0) cv->setViewport(20, 10, 89, 69);
        }
        drawArc(clipped, cx, cy, radius, 9, start, end);
        steppedArc(stepped, cx, cy, radius, 9, start, end);
        ASSERT_TRUE(clipped.screen().px == stepped.screen().px)
            << "centre " << cx << "," << cy << " radius " << radius << " from " << start << " to "
            << end;
    }
}

struct FarArc {
    double cx, cy, radius;
    int row;  // the one row of a 200 x 150 view the arc draws, -1 none
};

// Circles of a radius of 10^8 and 10^12 visit a few steps per pixel of
// their visible part, however long the rest; where the circle crosses the
// view it is straight to well within a pixel.
TEST(ArcSteps, HugeCirclesVisitOnlyStepsNearTheView) {
    const FarArc cases[] = {
        {100, 1e8 + 75, 1e8, 75},    // its top runs through the view
        {100, -1e8 + 20, 1e8, 20},   // its bottom
        {100, 75, 1e8, -1},          // all around the view
        {1e8 + 5e7, 75, 1e8, -1},    // beside it
        {100, 1e12 + 40, 1e12, 40},  // a far larger one
        {-3e9, -4e9, 5e9 - 10, -1},  // ten pixels past its corner
    };
    for (const FarArc& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "centre " << c.cx << "," << c.cy << " radius " << c.radius);
        const ArcSteps arc(c.cx, c.cy, c.radius, 0, 2 * kPi);
        EXPECT_LE(stepsVisited(arc, 200, 150), 8 * (200 + 150));
        Canvas cv;
        cv.open(200, 150);
        drawArc(cv, c.cx, c.cy, c.radius, 12, 0, 2 * kPi);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(cv.screen().at(x, y), y == c.row ? 12 : 0) << x << "," << y;
    }
}

// An arc whose centre or radius lies beyond the pixel range, or is not a
// number, or that has more steps than its angles tell apart (countless
// turns, a circle far larger than any screen), has no point on the screen.
TEST(ArcSteps, FarOrUndefinedCirclesVisitNothing) {
    const double kNaN = std::nan("");
    const double kInf = std::numeric_limits<double>::infinity();
    for (const auto& [cx, cy, radius, end] :
         {std::tuple{0.0, 0.0, 1e300, 2 * kPi}, std::tuple{-1e19, 0.0, 1e19, 2 * kPi},
          std::tuple{kNaN, 10.0, 5.0, 2 * kPi}, std::tuple{10.0, 10.0, kNaN, 2 * kPi},
          std::tuple{10.0, 10.0, kInf, 2 * kPi}, std::tuple{100.0, 75.0, 50.0, kInf},
          std::tuple{100.0, 75.0, 50.0, 1e18}, std::tuple{-1e18, 75.0, 1e18 + 100, 2 * kPi}}) {
        const ArcSteps arc(cx, cy, radius, 0, end);
        EXPECT_EQ(stepsVisited(arc, 200, 150), 0)
            << cx << "," << cy << " r " << radius << " to " << end;
    }
}

}  // namespace
}  // namespace quarlton
