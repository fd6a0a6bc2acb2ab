#pragma once

#include <cstdint>

namespace quarlton {

// The points of a line from (x1, y1) to (x2, y2), both ends included, one per
// step along the longer axis, that land in a view of w x h pixels: exactly
// the points that stepping the whole line would put there, found without
// stepping the rest. So a line reaching far off the screen costs only its
// visible part. Coordinates may lie anywhere within ±2^60.
class LineWalk {
public:
    LineWalk(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int w, int h);

    // Points still to visit, the current one included; 0 when done.
    int64_t remaining() const { return remaining_; }
    int x() const { return static_cast<int>(xMajor_ ? major_ : minor_); }
    int y() const { return static_cast<int>(xMajor_ ? minor_ : major_); }
    // The last point to visit, while there is one.
    int lastX() const { return static_cast<int>(xMajor_ ? lastMajor_ : lastMinor_); }
    int lastY() const { return static_cast<int>(xMajor_ ? lastMinor_ : lastMajor_); }
    void next() {
        major_ += majorStep_;
        err_ -= shorter_;
        if (err_ < 0) {
            minor_ += minorStep_;
            err_ += longer_;
        }
        --remaining_;
    }

private:
    bool xMajor_ = true;
    int64_t major_ = 0, minor_ = 0;  // the current point along the longer and shorter axis
    int64_t lastMajor_ = 0, lastMinor_ = 0;
    int64_t majorStep_ = 1, minorStep_ = 1;
    int64_t longer_ = 0, shorter_ = 0;
    int64_t err_ = 0;
    int64_t remaining_ = 0;
};

}  // namespace quarlton
