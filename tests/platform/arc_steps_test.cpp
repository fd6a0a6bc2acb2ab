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
#include "platform/fault.h"

namespace quarlton {
namespace {

constexpr double kPi = std::numbers::pi;

// The arc as it was drawn before it could clip: every step of the circle in
// turn, each point kept when it lands in the view.
void steppedSpan(Canvas& cv, double cx, double cy, double radius, int colour, double start,
                 double sweep) {
    int steps = std::max(1, static_cast<int>(std::ceil(sweep * std::max(radius, 1.0) * 2)));
    for (int i = 0; i <= steps; ++i) {
        double a = start + sweep * i / steps;
        cv.plot(static_cast<int>(std::lrint(cx + radius * std::cos(a))),
                static_cast<int>(std::lrint(cy - radius * std::sin(a))),
                static_cast<uint8_t>(colour));
    }
}

void steppedArc(Canvas& cv, double cx, double cy, double radius, int colour, double start,
                double end) {
    double sweep = end - start;
    if (sweep < 0) sweep += 2 * kPi;
    steppedSpan(cv, cx, cy, radius, colour, start, sweep);
}

int64_t stepsVisited(const ArcSteps& arc, int w, int h) {
    int64_t visited = 0;
    for (const auto& [first, last] : arc.visibleRanges(w, h)) visited += last - first + 1;
    return visited;
}

// Random arcs around and across a view, of every size up to a few times
// the view, wrapping through angle 0, sweeping more than a turn or with a
// negative radius (drawn as its size): the arc visits only part of its
// steps, yet draws the very pixels that stepping all of them draws.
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
        steppedArc(stepped, cx, cy, std::fabs(radius), 9, start, end);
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

// Arcs whose angles lie within a turn either way, in any order (an end more
// than a turn below the start steps just the two ends): the angles are used
// as given, and the arc draws exactly the points that stepping it draws.
TEST(ArcSteps, AnglesWithinATurnEitherWayDrawTheSteppedPoints) {
    const double notable[] = {-2 * kPi, -kPi, -0.5, 0, 0.74, 2.4, kPi, 2 * kPi};
    std::mt19937 random(5);
    auto real = [&](double low, double high) {
        return std::uniform_real_distribution(low, high)(random);
    };
    for (int n = 0; n < 264; ++n) {
        const bool listed = n < 64;
        const double start = listed ? notable[n % 8] : real(-2 * kPi, 2 * kPi);
        const double end = listed ? notable[n / 8] : real(-2 * kPi, 2 * kPi);
        const double radius = std::exp(real(-1, 5));
        const double cx = real(-20, 140), cy = real(-20, 110);
        Canvas drawn, stepped;
        for (Canvas* cv : {&drawn, &stepped}) cv->open(120, 90);
        drawArc(drawn, cx, cy, radius, 9, start, end);
        steppedArc(stepped, cx, cy, radius, 9, start, end);
        ASSERT_TRUE(drawn.screen().px == stepped.screen().px)
            << "centre " << cx << "," << cy << " radius " << radius << " from " << start << " to "
            << end;
    }
}

// How far an arc goes round: as given within two turns; past them whole
// turns are taken off, down to one turn and the rest of the way to the
// end's direction (or, an end more than a turn below the start, the step
// back to it), and a start a turn or more away is brought within a turn.
TEST(ArcSteps, SpansKeepAtMostTwoTurns) {
    const double kTurn = 2 * kPi;
    const double kMost = std::numeric_limits<double>::max();
    struct Case {
        double start, end;
        double spanStart, sweep;
    };
    const Case cases[] = {
        {0, kTurn, 0, kTurn},
        {1.5 * kPi, 0.5 * kPi, 1.5 * kPi, kPi},
        {1, 10, 1, 9},
        {-kTurn, kTurn, -kTurn, 2 * kTurn},
        {kTurn, -kTurn, kTurn, -kTurn},
        {0, 1e9, 0, kTurn + std::fmod(1e9, kTurn)},
        {0.5, 1e300, 0.5, kTurn + std::fmod(std::fmod(1e300, kTurn) - 0.5, kTurn)},
        {1e9, 1e9 + 1, std::fmod(1e9, kTurn), 1},
        {0, -1e9, 0, std::fmod(-1e9, kTurn)},
        {-1e12, 3, std::fmod(-1e12, kTurn), kTurn + std::fmod(3 - std::fmod(-1e12, kTurn), kTurn)},
    };
    for (const Case& c : cases) {
        const ArcSpan span = arcSpan(c.start, c.end);
        EXPECT_EQ(span.start, c.spanStart) << c.start << " to " << c.end;
        EXPECT_EQ(span.sweep, c.sweep) << c.start << " to " << c.end;
    }
    // Ends too far apart for their difference to be a double.
    for (const auto& [start, end] : {std::pair{-kMost, kMost}, std::pair{kMost, -kMost}}) {
        const ArcSpan span = arcSpan(start, end);
        EXPECT_LE(std::fabs(span.start), kTurn);
        EXPECT_LE(std::fabs(span.sweep), 2 * kTurn);
    }
}

// Angles far beyond a turn (or too far apart for a double) and negative
// radii: the arc steps at most two turns of its circle, once, and draws
// exactly the points of stepping its reduced span; an angle or a radius that
// is infinite or not a number is a bad argument and steps nothing. The
// points are counted, never timed.
TEST(ArcSteps, HugeAnglesAndNegativeRadiiStepOnlyTheReducedArc) {
    const double kMost = std::numeric_limits<double>::max();
    struct Case {
        double radius, start, end;
    };
    const Case cases[] = {
        {50, 0, 100},       {50, 0, 1e5},   {50, 0, 1e9},     {50, 0, 1e300},
        {50, 1e9, 1e9 + 1}, {50, 1e18, 0},  {50, 0, -1e9},    {50, -kMost, kMost},
        {-200, 0, 2 * kPi}, {-200, 0, 1e9}, {-30, 1, -1e300}, {-0.5, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "radius " << c.radius << " from " << c.start << " to " << c.end);
        Canvas drawn, stepped;
        for (Canvas* cv : {&drawn, &stepped}) cv->open(500, 500);
        const uint64_t before = arcPointsStepped();
        drawArc(drawn, 250, 250, c.radius, 9, c.start, c.end);
        const double most = 4 * kPi * std::max(std::fabs(c.radius), 1.0) * 2 + 2;
        EXPECT_LE(static_cast<double>(arcPointsStepped() - before), most);
        const ArcSpan span = arcSpan(c.start, c.end);
        steppedSpan(stepped, 250, 250, std::fabs(c.radius), 9, span.start, span.sweep);
        ASSERT_TRUE(drawn.screen().px == stepped.screen().px);
    }
    // A negative radius draws as its size: the whole circle of radius 200.
    Canvas negative, positive;
    for (Canvas* cv : {&negative, &positive}) cv->open(500, 500);
    drawArc(negative, 250, 250, -200, 9, 0, 2 * kPi);
    drawArc(positive, 250, 250, 200, 9, 0, 2 * kPi);
    EXPECT_TRUE(negative.screen().px == positive.screen().px);
    EXPECT_EQ(std::count(negative.screen().px.begin(), negative.screen().px.end(), 9), 1412);

    const double kNaN = std::nan("");
    const double kInf = std::numeric_limits<double>::infinity();
    for (const auto& [radius, start, end] :
         {std::tuple{kNaN, 0.0, 1.0}, std::tuple{kInf, 0.0, 1.0}, std::tuple{-kInf, 0.0, 1.0},
          std::tuple{50.0, kNaN, 1.0}, std::tuple{50.0, 0.0, kInf}, std::tuple{50.0, -kInf, 1.0},
          std::tuple{50.0, kInf, kInf}}) {
        SCOPED_TRACE(::testing::Message()
                     << "radius " << radius << " from " << start << " to " << end);
        Canvas cv;
        cv.open(500, 500);
        const uint64_t before = arcPointsStepped();
        try {
            drawArc(cv, 250, 250, radius, 9, start, end);
            ADD_FAILURE() << "no fault";
        } catch (const Fault& fault) {
            EXPECT_STREQ(fault.what(), "Illegal function call");
        }
        EXPECT_EQ(arcPointsStepped(), before);
        EXPECT_EQ(std::count(cv.screen().px.begin(), cv.screen().px.end(), 0), 500 * 500);
    }
}

}  // namespace
}  // namespace quarlton
