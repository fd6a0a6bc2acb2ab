#include "platform/line_walk.h"

#include <algorithm>

namespace quarlton {

namespace {

using Wide = __int128;

// Division of a non-negative numerator by a positive divisor, rounded down.
int64_t floorDiv(Wide numerator, int64_t divisor) {
    return static_cast<int64_t>(numerator / divisor);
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
    // Both ends in the view: so is every point between them.
    if (x1 >= 0 && x2 >= 0 && y1 >= 0 && y2 >= 0 && x1 < w && x2 < w && y1 < h && y2 < h) return;
    remaining_ = 0;

    // Steps whose longer-axis coordinate lies in the view.
    int64_t first = 0, last = longer_;
    if (majorStep_ > 0) {
        first = std::max(first, -majorFrom);
        last = std::min(last, majorLast - majorFrom);
    } else {
        first = std::max(first, majorFrom - majorLast);
        last = std::min(last, majorFrom);
    }
    // Moves along the shorter axis that keep it in the view, as steps.
    int64_t fewest = 0, most = shorter_;
    if (minorStep_ > 0) {
        fewest = std::max(fewest, -minorFrom);
        most = std::min(most, minorLast - minorFrom);
    } else {
        fewest = std::max(fewest, minorFrom - minorLast);
        most = std::min(most, minorFrom);
    }
    if (first > last || fewest > most) return;
    // The first step with k(j) >= fewest, and the last with k(j) <= most.
    if (fewest > 0)
        first = std::max(first, floorDiv(Wide{fewest - 1} * longer_ + half, shorter_) + 1);
    if (most < shorter_) last = std::min(last, floorDiv(Wide{most} * longer_ + half, shorter_));
    if (first > last) return;

    const Wide behind = Wide{first} * shorter_ - half;
    const int64_t moved = behind <= 0 ? 0 : floorDiv(behind + longer_ - 1, longer_);
    err_ = static_cast<int64_t>(Wide{moved} * longer_ - behind);
    major_ = majorFrom + first * majorStep_;
    minor_ = minorFrom + moved * minorStep_;
    remaining_ = last - first + 1;
}

}  // namespace quarlton
