#include "platform/arc_steps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/draw_arguments.h"

namespace quarlton {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// More steps than this are not told apart by the angle's precision anyway.
constexpr double kMostSteps = 0x1p62;
// Ranges this short are stepped rather than divided further.
constexpr int64_t kShortRange = 16;

}  // namespace

ArcSpan arcSpan(double start, double end) {
    double sweep = end - start;
    if (sweep < 0) sweep += kTurn;
    // Past two turns the arc only goes round its circle again: it keeps one
    // turn and the rest of the way to its end's direction, taken from the
    // angles' remainders (their difference may be too large for a double).
    // Going the other way, past the start by more than a turn, it is the
    // step from its start to that direction.
    if (!(std::fabs(sweep) <= 2 * kTurn)) {
        const double rest = std::fmod(std::fmod(end, kTurn) - std::fmod(start, kTurn), kTurn);
        if (sweep > 0)
            sweep = kTurn + (rest < 0 ? rest + kTurn : rest);
        else
            sweep = rest > 0 ? rest - kTurn : rest;
    }
    // A start a turn or more away is the same direction, and its steps keep
    // their precision within one turn.
    if (std::fabs(start) > kTurn) start = std::fmod(start, kTurn);
    return {start, sweep};
}

ArcSteps::ArcSteps(double cx, double cy, double radius, ArcSpan span)
    : cx_(cx), cy_(cy), radius_(std::fabs(radius)), start_(span.start), sweep_(span.sweep) {
    // Steps of under half a pixel along the circle keep neighbouring points
    // touching (8-connected), so the arc closes a 4-connected fill.
    const double steps = std::ceil(sweep_ * std::max(radius_, 1.0) * 2);
    // More steps than the angle tells apart (a sweep of countless turns, or
    // a circle far larger than any screen) could no longer keep neighbouring
    // points touching: such an arc lies off screen, like a point beyond the
    // far range, and draws nothing.
    placeable_ = !(steps >= kMostSteps);
    steps_ = placeable_ && steps >= 1 ? static_cast<int64_t>(steps)
                                      : 1;  // also for a sweep or radius that is not a number
}

ArcSteps::ArcSteps(double cx, double cy, double radius, double start, double end)
    : ArcSteps(cx, cy, radius,
               ArcSpan{start, end - start < 0 ? end - start + kTurn : end - start}) {}

double ArcSteps::angle(int64_t i) const {
    return start_ + sweep_ * static_cast<double>(i) / static_cast<double>(steps_);
}

std::pair<double, double> ArcSteps::exactPoint(int64_t i) const {
    const double a = angle(i);
    return {cx_ + radius_ * std::cos(a), cy_ - radius_ * std::sin(a)};
}

std::pair<int64_t, int64_t> ArcSteps::point(int64_t i) const {
    const auto [x, y] = exactPoint(i);
    return {pixelOf(x), pixelOf(y)};
}

// Whether points first..last may round into the view. Their angles lie
// between those of the two ends, so for a turn of at most a quarter the
// points lie within the sagitta of the chord between the ends, and hence in
// the chord's bounding box grown by it; `slack` covers the rounding of the
// computed points.
bool ArcSteps::mayMeetView(int64_t first, int64_t last, double slack, int w, int h) const {
    const double turn = std::fabs(angle(last) - angle(first));
    if (!(turn <= kTurn / 4)) return true;
    const double quarter = std::sin(turn / 4);
    const double grow = 2 * radius_ * quarter * quarter + slack;
    const auto [x1, y1] = exactPoint(first);
    const auto [x2, y2] = exactPoint(last);
    // A point rounds into the view when it lies within half a pixel of it.
    return std::min(x1, x2) - grow <= w - 0.5 && std::max(x1, x2) + grow >= -0.5 &&
           std::min(y1, y2) - grow <= h - 0.5 && std::max(y1, y2) + grow >= -0.5;
}

void ArcSteps::collect(int64_t first, int64_t last, double slack, int w, int h,
                       std::vector<std::pair<int64_t, int64_t>>& ranges) const {
    if (last - first >= kShortRange) {
        if (!mayMeetView(first, last, slack, w, h)) return;
        const int64_t middle = first + (last - first) / 2;
        collect(first, middle, slack, w, h, ranges);
        collect(middle + 1, last, slack, w, h, ranges);
        return;
    }
    if (!ranges.empty() && ranges.back().second + 1 == first)
        ranges.back().second = last;
    else
        ranges.emplace_back(first, last);
}

std::vector<std::pair<int64_t, int64_t>> ArcSteps::visibleRanges(int w, int h) const {
    std::vector<std::pair<int64_t, int64_t>> ranges;
    // A circle this far out cannot be placed to the pixel (nor one that is
    // not a number): it lies off screen, like a point beyond that range.
    constexpr double kFar = static_cast<double>(kFarPixel);
    if (!placeable_ || !(radius_ <= kFar && std::fabs(cx_) <= kFar && std::fabs(cy_) <= kFar))
        return ranges;
    // Several times the few ulps by which a computed point can miss the circle.
    const double slack = 1 + (radius_ + std::fabs(cx_) + std::fabs(cy_)) * 0x1p-48;
    if (!(cx_ - radius_ - slack <= w - 0.5 && cx_ + radius_ + slack >= -0.5 &&
          cy_ - radius_ - slack <= h - 0.5 && cy_ + radius_ + slack >= -0.5))
        return ranges;
    collect(0, steps_, slack, w, h, ranges);
    return ranges;
}

}  // namespace quarlton
