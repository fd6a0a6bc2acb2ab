#include "platform/line_walk.h"

#include <algorithm>
#include <utility>

namespace quarlton {

namespace {

using Wide = __int128;

// Division of a non-negative numerator by a positive divisor, rounded down.
int64_t floorDiv(Wide numerator, int64_t divisor) {
    return static_cast<int64_t>(numerator / divisor);
}

// The moves 0..most of one pixel each in direction `step` (1 or -1) from
// `from` that end within 0..last, as the first and the last of them.
std::pair<int64_t, int64_t> movesInView(int64_t from, int64_t step, int64_t last, int64_t most) {
    if (step > 0) return {std::max<int64_t>(0, -from), std::min(most, last - from)};
    return {std::max<int64_t>(0, from - last), std::min(most, from)};
}

}  // namespace

// Stepping the whole line: the error term starts at half the longer
// distance; each step moves one pixel along the longer axis and takes the
// shorter distance off the error, and when the error drops below 0 the point
// also moves one pixel along the shorter axis and the error gains the longer
// distance. After j steps the shorter axis has therefore moved
//     k(j) = ceil((j * shorter - half) / longer)
// pixels (the error stays within 0 and longer - 1), so the steps that keep
// either axis inside the view form one range, and the stepping can start at
// its first step with the error it would have had there.
LineWalk::LineWalk(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int w, int h) {
    const int64_t dx = x1 < x2 ? x2 - x1 : x1 - x2;
    const int64_t dy = y1 < y2 ? y2 - y1 : y1 - y2;
    const int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    xMajor_ = dx >= dy;
    longer_ = xMajor_ ? dx : dy;
    shorter_ = xMajor_ ? dy : dx;
    majorStep_ = xMajor_ ? sx : sy;
    minorStep_ = xMajor_ ? sy : sx;
    const int64_t majorFrom = xMajor_ ? x1 : y1, minorFrom = xMajor_ ? y1 : x1;
    const int64_t majorLast = (xMajor_ ? w : h) - 1, minorLast = (xMajor_ ? h : w) - 1;
    const int64_t half = longer_ / 2;
    remaining_ = longer_ + 1;
    major_ = majorFrom;
    minor_ = minorFrom;
    err_ = half;
    lastMajor_ = xMajor_ ? x2 : y2;
    lastMinor_ = xMajor_ ? y2 : x2;
    // Both ends in the view: so is every point between them.
    if (x1 >= 0 && x2 >= 0 && y1 >= 0 && y2 >= 0 && x1 < w && x2 < w && y1 < h && y2 < h) return;
    remaining_ = 0;

    // Steps whose longer-axis coordinate lies in the view, and moves along
    // the shorter axis that keep it in the view.
    auto [first, last] = movesInView(majorFrom, majorStep_, majorLast, longer_);
    const auto [fewest, most] = movesInView(minorFrom, minorStep_, minorLast, shorter_);
    if (first > last || fewest > most) return;
    // The first step with k(j) >= fewest, and the last with k(j) <= most.
    if (fewest > 0)
        first = std::max(first, floorDiv(Wide{fewest - 1} * longer_ + half, shorter_) + 1);
    if (most < shorter_) last = std::min(last, floorDiv(Wide{most} * longer_ + half, shorter_));
    if (first > last) return;

    // k(j), the moves along the shorter axis after j steps.
    auto movedAfter = [&](int64_t steps) {
        const Wide behind = Wide{steps} * shorter_ - half;
        return behind <= 0 ? 0 : floorDiv(behind + longer_ - 1, longer_);
    };
    const int64_t moved = movedAfter(first);
    err_ = static_cast<int64_t>(Wide{moved} * longer_ - (Wide{first} * shorter_ - half));
    major_ = majorFrom + first * majorStep_;
    minor_ = minorFrom + moved * minorStep_;
    lastMajor_ = majorFrom + last * majorStep_;
    lastMinor_ = minorFrom + movedAfter(last) * minorStep_;
    remaining_ = last - first + 1;
}

}  // namespace quarlton
