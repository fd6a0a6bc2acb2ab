#include "platform/changed_area.h"

#include <algorithm>
#include <limits>

namespace quarlton {

namespace {

// Merging costs no more than these extra pixels: fewer, larger uploads are
// cheaper than many tiny ones.
constexpr int64_t kMergeSlack = 512;

int64_t area(const PixelRect& r) { return static_cast<int64_t>(r.width()) * r.height(); }

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

bool covers(const PixelRect& outer, const PixelRect& inner) {
    return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.x2 >= inner.x2 &&
           outer.y2 >= inner.y2;
}

int64_t mergeCost(const PixelRect& a, const PixelRect& b) {
    return area(unite(a, b)) - area(a) - area(b);
}

}  // namespace

// Called for every drawing call, so it stays short: a grown rectangle may
// come to overlap another, which costs a few pixels shown twice and is
// tidied when the area is taken.
void ChangedArea::add(PixelRect rect) {
    if (rect.empty()) return;
    for (size_t i = 0; i < count_; ++i)
        if (covers(rects_[i], rect)) return;
    size_t best = 0;
    int64_t bestCost = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < count_; ++i) {
        const int64_t cost = mergeCost(rect, rects_[i]);
        if (cost <= kMergeSlack) {
            rects_[i] = unite(rect, rects_[i]);
            return;
        }
        if (cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    if (count_ < kMaxRects) {
        rects_[count_++] = rect;
        return;
    }
    rects_[best] = unite(rect, rects_[best]);
}

void ChangedArea::tidy() {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < count_ && !merged; ++i)
            for (size_t j = i + 1; j < count_ && !merged; ++j)
                if (mergeCost(rects_[i], rects_[j]) <= kMergeSlack) {
                    rects_[i] = unite(rects_[i], rects_[j]);
                    rects_[j] = rects_[--count_];
                    merged = true;  // the grown one may now reach any other
                }
    }
}

int64_t ChangedArea::pixelCount() const {
    int64_t total = 0;
    for (const PixelRect& r : *this) total += area(r);
    return total;
}

PixelRect ChangedArea::bounds() const {
    PixelRect all;
    for (const PixelRect& r : *this) all = all.empty() ? r : unite(all, r);
    return all;
}

bool ChangedArea::contains(int x, int y) const {
    return std::any_of(begin(), end(), [x, y](const PixelRect& r) {
        return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
    });
}

}  // namespace quarlton
