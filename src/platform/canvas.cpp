/*
 * Owns the screen image, an optional viewport and the area changed since it was last taken. Every
 * write marks what it touched, and takeChanged hands that area over and starts a new one. plot and
 * point work in viewport coordinates when a view is set, while plotAbsolute always works in screen
 * coordinates. open must come first, because it sizes the screen.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <utility>

namespace quarlton {

void Canvas::open(int width, int height) {
    screen_ = Image(width, height);
    hasView_ = false;
    changed_.clear();
    // Marking the whole new screen makes the first present show all of it.
    markChanged(0, 0, width - 1, height - 1);
}

void Canvas::markChanged(int x1, int y1, int x2, int y2) {
    // Marks are clipped to the screen, so x1 -3 becomes 0.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, screen_.w - 1);
    y2 = std::min(y2, screen_.h - 1);
    changed_.add({x1, y1, x2, y2});
}

ChangedArea Canvas::takeChanged() {
    changed_.tidy();
    // Leaves an empty area, so the next frame starts with nothing changed.
    return std::exchange(changed_, ChangedArea{});
}

void Canvas::setViewport(int x1, int y1, int x2, int y2) {
    // Corners may come in either order; the view never reaches off the screen.
    vx1_ = std::clamp(std::min(x1, x2), 0, std::max(screen_.w - 1, 0));
    vy1_ = std::clamp(std::min(y1, y2), 0, std::max(screen_.h - 1, 0));
    vx2_ = std::clamp(std::max(x1, x2), 0, std::max(screen_.w - 1, 0));
    vy2_ = std::clamp(std::max(y1, y2), 0, std::max(screen_.h - 1, 0));
    hasView_ = true;
}

void Canvas::clearViewport() { hasView_ = false; }

bool Canvas::inView(int x, int y) const {
    if (!hasView_) return screen_.contains(x, y);
    // Inside a view, x runs from 0 to its width minus one. A view from 10 to 19 accepts x 0 to 9.
    return x >= 0 && y >= 0 && x <= vx2_ - vx1_ && y <= vy2_ - vy1_;
}

void Canvas::plot(int x, int y, uint8_t colour) {
    if (!inView(x, y)) return;
    const int sx = x + viewX(), sy = y + viewY();
    screen_.set(sx, sy, colour);
    markChanged(sx, sy, sx, sy);
}

int Canvas::point(int x, int y) const {
    if (!inView(x, y)) return -1;
    return screen_.at(x + viewX(), y + viewY());
}

std::span<uint8_t> Canvas::writableRows(int y1, int y2) {
    assert(y1 >= 0 && y2 < screen_.h);
    // An empty row range returns an empty span and marks nothing.
    if (y1 > y2) return {};
    markChanged(0, y1, screen_.w - 1, y2);
    return {screen_.px.data() + static_cast<size_t>(y1) * screen_.w,
            static_cast<size_t>(y2 - y1 + 1) * screen_.w};
}

void Canvas::fill(uint8_t colour) {
    const std::span<uint8_t> all = writableRows(0, screen_.h - 1);
    std::fill(all.begin(), all.end(), colour);
}

void Canvas::plotAbsolute(int x, int y, uint8_t colour) {
    if (!screen_.contains(x, y)) return;
    screen_.set(x, y, colour);
    markChanged(x, y, x, y);
}

}  // namespace quarlton
