#pragma once

#include <cstdint>
#include <string>

#include "platform/changed_area.h"
#include "platform/image.h"

namespace quarlton {

// The game's screen: one 16-colour picture, the graphics viewport that
// drawing is relative to and clipped by, and the pen of the drawing-command
// language. The canvas keeps what changed since the picture was last shown,
// so only that part is shown again.
class Canvas {
public:
    void open(int width, int height);  // a new picture cleared to colour 0

    Image& screen() { return screen_; }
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
    // Screen-absolute write without viewport (text, screen copies).
    void plotAbsolute(int x, int y, uint8_t colour);
    // For primitives that clip themselves: the pixels from view point (x, y)
    // onwards along its row, which the caller knows to lie in the view.
    uint8_t* viewRow(int x, int y) {
        return &screen_.px[static_cast<size_t>(y + viewY()) * screen_.w + x + viewX()];
    }

    // Adds screen pixels to what changed (clipped to the screen).
    void markChanged(int x1, int y1, int x2, int y2);
    void markAllChanged() { markChanged(0, 0, screen_.w - 1, screen_.h - 1); }
    // The same for a rectangle in view coordinates.
    void markViewChanged(const PixelRect& r) {
        markChanged(r.x1 + viewX(), r.y1 + viewY(), r.x2 + viewX(), r.y2 + viewY());
    }
    bool hasChanges() const { return !changed_.empty(); }
    // What changed, which then starts empty again.
    ChangedArea takeChanged();

    // Pen of the drawing-command strings, in view coordinates.
    double penX = 0, penY = 0;
    int penColour = 15;

private:
    Image screen_;
    bool hasView_ = false;
    int vx1_ = 0, vy1_ = 0, vx2_ = 0, vy2_ = 0;
    ChangedArea changed_;
};

}  // namespace quarlton
