#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/image.h"

namespace quarlton {

// The parts of the screen that changed since it was last shown, as a few
// rectangles: a map cell and the side panel far across the screen stay two
// small rectangles instead of one over everything between them. A rectangle
// is merged into one already kept when that adds only a few pixels (it lies
// inside, next to or close by), and when all places are taken, where that
// adds the fewest. Rectangles may overlap: a pixel shown twice is harmless.
class ChangedArea {
public:
    static constexpr size_t kMaxRects = 6;

    // A rectangle of screen pixels, already clipped to the screen.
    void add(PixelRect rect);
    // Merges rectangles that have grown so close that one would do.
    void tidy();
    void clear() { count_ = 0; }

    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    const PixelRect* begin() const { return rects_.data(); }
    const PixelRect* end() const { return rects_.data() + count_; }

    // The pixels in all the rectangles, and the smallest rectangle holding them.
    int64_t pixelCount() const;
    PixelRect bounds() const;
    bool contains(int x, int y) const;

private:
    std::array<PixelRect, kMaxRects> rects_{};
    size_t count_ = 0;
};

}  // namespace quarlton
