#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/changed_area.h"
#include "platform/image.h"

namespace quarlton {

// Pixels handed out for writing, already marked as changed: a rectangle,
// addressed in the coordinates it was asked for in (the view's or the
// screen's). Debug builds check that every access lies inside it.
class WritablePixels {
public:
    // Pixels (x, y) to (x + width - 1, y).
    uint8_t* row(int x, int y, [[maybe_unused]] int width) const {
        assert(x >= rect_.x1 && x + width - 1 <= rect_.x2 && y >= rect_.y1 && y <= rect_.y2);
        return origin_ + static_cast<ptrdiff_t>(y) * stride_ + x;
    }
    uint8_t& at(int x, int y) const { return *row(x, y, 1); }

private:
    friend class Canvas;
    WritablePixels(uint8_t* origin, ptrdiff_t stride, const PixelRect& rect)
        : origin_(origin), stride_(stride), rect_(rect) {}

    uint8_t* origin_;  // pixel (0, 0) of the coordinates
    ptrdiff_t stride_;
    PixelRect rect_;
};

// The game's screen: one 16-colour picture, the graphics viewport that
// drawing is relative to and clipped by, and the pen of the drawing-command
// language. The canvas keeps what changed since the picture was last shown,
// so only that part is shown again. Pixels are written only through the
// calls below, each of which marks what it hands out: no drawing can change
// the picture without the window learning of it.
class Canvas {
public:
    void open(int width, int height);  // a new picture cleared to colour 0

    // The picture, for reading: writes go through the calls below.
    const Image& screen() const { return screen_; }
    int width() const { return screen_.w; }
    int height() const { return screen_.h; }

    // Viewport corners in screen pixels, both included.
    void setViewport(int x1, int y1, int x2, int y2);
    void clearViewport();
    bool hasViewport() const { return hasView_; }
    int viewX() const { return hasView_ ? vx1_ : 0; }
    int viewY() const { return hasView_ ? vy1_ : 0; }
    int viewWidth() const { return hasView_ ? vx2_ - vx1_ + 1 : screen_.w; }
    int viewHeight() const { return hasView_ ? vy2_ - vy1_ + 1 : screen_.h; }

    // A pixel in view coordinates; clipped to the viewport (or the screen).
    void plot(int x, int y, uint8_t colour);
    // The colour at view coordinates; -1 outside the viewport.
    int point(int x, int y) const;
    // Whether view coordinates lie inside the viewport (or the screen).
    bool inView(int x, int y) const;
    // A pixel in screen coordinates, whatever the viewport; clipped to the screen.
    void plotAbsolute(int x, int y, uint8_t colour);
    // For primitives that clip themselves: a rectangle in view coordinates,
    // which the caller knows to lie in the view.
    WritablePixels writableRect(const PixelRect& rect) {
        assert(rect.empty() ||
               (rect.x1 >= 0 && rect.y1 >= 0 && rect.x2 < viewWidth() && rect.y2 < viewHeight()));
        markViewChanged(rect);
        return {viewOrigin(), screen_.w, rect};
    }
    // The same in screen coordinates, inside the screen.
    WritablePixels writableScreenRect(const PixelRect& rect) {
        assert(rect.empty() ||
               (rect.x1 >= 0 && rect.y1 >= 0 && rect.x2 < screen_.w && rect.y2 < screen_.h));
        markChanged(rect.x1, rect.y1, rect.x2, rect.y2);
        return {screen_.px.data(), screen_.w, rect};
    }
    // Screen rows y1 to y2 whole, which lie in one run of memory (copies and
    // scrolls of the whole width).
    std::span<uint8_t> writableRows(int y1, int y2);
    // The whole picture in one colour.
    void fill(uint8_t colour);

    bool hasChanges() const { return !changed_.empty(); }
    // What changed, which then starts empty again.
    ChangedArea takeChanged();

    // Pen of the drawing-command strings, in view coordinates.
    double penX = 0, penY = 0;
    int penColour = 15;

private:
    friend class ScatteredPixels;

    // Adds screen pixels to what changed (clipped to the screen).
    void markChanged(int x1, int y1, int x2, int y2);
    // The same for a rectangle in view coordinates.
    void markViewChanged(const PixelRect& r) {
        markChanged(r.x1 + viewX(), r.y1 + viewY(), r.x2 + viewX(), r.y2 + viewY());
    }
    // Pixel (0, 0) of the view.
    uint8_t* viewOrigin() {
        return screen_.px.data() + static_cast<size_t>(viewY()) * screen_.w + viewX();
    }

    Image screen_;
    bool hasView_ = false;
    int vx1_ = 0, vy1_ = 0, vx2_ = 0, vy2_ = 0;
    ChangedArea changed_;
};

// Pixels set one by one in the view (an arc, a fill, a kept drawing), which
// the caller has clipped to it: the box around them is marked as changed
// when the writer goes, also when the drawing stops at a fault.
class ScatteredPixels {
public:
    explicit ScatteredPixels(Canvas& cv) : cv_(cv), origin_(cv.viewOrigin()), stride_(cv.width()) {}
    ~ScatteredPixels() { cv_.markViewChanged(box_); }
    ScatteredPixels(const ScatteredPixels&) = delete;
    ScatteredPixels& operator=(const ScatteredPixels&) = delete;

    void set(int x, int y, uint8_t colour) {
        assert(cv_.inView(x, y));
        origin_[static_cast<ptrdiff_t>(y) * stride_ + x] = colour;
        box_.include(x, y);
    }

private:
    Canvas& cv_;
    uint8_t* origin_;
    ptrdiff_t stride_;
    PixelRect box_;
};

}  // namespace quarlton
