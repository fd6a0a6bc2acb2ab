#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace quarlton {

// Where an arc starts and how far it goes round from there, anticlockwise
// on the screen (radians).
struct ArcSpan {
    double start, sweep;
};

// The span drawn for an arc from `start` to `end` (finite angles): an end
// below the start wraps through angle 0, as always. Whole turns that would
// only go round the circle again are taken off, so the span is at most two
// turns and its start within one turn either way: angles within a turn
// either way, and any arc of at most two turns, keep their span as given.
ArcSpan arcSpan(double start, double end);

// The points of a circle arc as it is drawn: from its start through its
// sweep in equal angle steps of under half a pixel along the circle, so that
// neighbouring points touch. Point i of 0..steps lies at angle
// start + sweep * i / steps, rounded to the nearest pixel. A negative radius
// draws as its size.
class ArcSteps {
public:
    ArcSteps(double cx, double cy, double radius, ArcSpan span);
    // From `start` to `end` as given, turns and all (an end below the start
    // wraps through angle 0).
    ArcSteps(double cx, double cy, double radius, double start, double end);

    // Point i in pixels (coordinates beyond ±2^60 held there).
    std::pair<int64_t, int64_t> point(int64_t i) const;

    // The index ranges (first, last), in order, whose points may land in a
    // view of w x h pixels; every point outside them lands outside it. The
    // work depends on the arc's visible part, not on its whole length.
    std::vector<std::pair<int64_t, int64_t>> visibleRanges(int w, int h) const;

private:
    double angle(int64_t i) const;
    // Point i before rounding.
    std::pair<double, double> exactPoint(int64_t i) const;
    bool mayMeetView(int64_t first, int64_t last, double slack, int w, int h) const;
    void collect(int64_t first, int64_t last, double slack, int w, int h,
                 std::vector<std::pair<int64_t, int64_t>>& ranges) const;

    double cx_, cy_, radius_, start_, sweep_;
    int64_t steps_;
    bool placeable_;
};

}  // namespace quarlton
