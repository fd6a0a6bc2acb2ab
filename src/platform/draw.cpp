#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/arc_steps.h"
#include "platform/draw_arguments.h"
#include "platform/line_walk.h"

namespace quarlton {

namespace {

uint64_t arcPoints = 0;

bool inView(const Canvas& cv, int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < cv.viewWidth() && y < cv.viewHeight();
}

void walkLine(Canvas& cv, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t c) {
    LineWalk walk(x1, y1, x2, y2, cv.viewWidth(), cv.viewHeight());
    if (walk.remaining() == 0) return;
    // The points run from one corner of their box to the other.
    PixelRect box;
    box.include(walk.x(), walk.y());
    box.include(walk.lastX(), walk.lastY());
    const WritablePixels pixels = cv.writableRect(box);
    for (;;) {
        pixels.at(walk.x(), walk.y()) = c;
        if (walk.remaining() == 1) break;
        walk.next();
    }
}

// A line whose ends lie beyond the far pixel range is cut back to within it
// along its own direction, so the part near the screen keeps its slope.
// False when nothing of it is left, or when a coordinate is not a finite
// number (an end at infinity has no direction to follow). A line along an
// axis only needs its ends held in range. A slanting one is cut in long
// double, which keeps it right for ends up to about 1e37 pixels out, far
// beyond anything drawn; past that its slope near the screen is only
// approximate.
bool bringNear(double& x1, double& y1, double& x2, double& y2) {
    constexpr long double kNear = static_cast<long double>(kFarPixel) / 2;
    if (std::fabs(x1) <= kNear && std::fabs(y1) <= kNear && std::fabs(x2) <= kNear &&
        std::fabs(y2) <= kNear)
        return true;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    if (x1 == x2 || y1 == y2) return true;
    // The part of the line within ±kNear on both axes, as a fraction from t0 to t1.
    const long double dx = static_cast<long double>(x2) - x1;
    const long double dy = static_cast<long double>(y2) - y1;
    long double t0 = 0, t1 = 1;
    auto keep = [&](long double toward, long double room) {  // toward * t <= room
        if (toward == 0) return room >= 0;
        const long double t = room / toward;
        if (toward < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!keep(-dx, x1 + kNear) || !keep(dx, kNear - x1) || !keep(-dy, y1 + kNear) ||
        !keep(dy, kNear - y1))
        return false;
    const long double fromX = x1, fromY = y1;
    x1 = static_cast<double>(fromX + t0 * dx);
    y1 = static_cast<double>(fromY + t0 * dy);
    x2 = static_cast<double>(fromX + t1 * dx);
    y2 = static_cast<double>(fromY + t1 * dy);
    return true;
}

}  // namespace

void drawPixel(Canvas& cv, double x, double y, int colour) {
    const uint8_t c = colourArgument(colour);
    const int64_t px = pixelOf(x), py = pixelOf(y);
    if (!inView(cv, px, py)) return;
    const int vx = static_cast<int>(px), vy = static_cast<int>(py);
    cv.writableRect({vx, vy, vx, vy}).at(vx, vy) = c;
}

void drawLine(Canvas& cv, double x1, double y1, double x2, double y2, int colour) {
    const uint8_t c = colourArgument(colour);
    if (!bringNear(x1, y1, x2, y2)) return;
    walkLine(cv, pixelOf(x1), pixelOf(y1), pixelOf(x2), pixelOf(y2), c);
}

void drawBox(Canvas& cv, double x1, double y1, double x2, double y2, int colour) {
    const uint8_t c = colourArgument(colour);
    const int64_t l = pixelOf(x1), t = pixelOf(y1), r = pixelOf(x2), b = pixelOf(y2);
    walkLine(cv, l, t, r, t, c);
    walkLine(cv, l, b, r, b, c);
    walkLine(cv, l, t, l, b, c);
    walkLine(cv, r, t, r, b, c);
}

void drawFilledBox(Canvas& cv, double x1, double y1, double x2, double y2, int colour) {
    const uint8_t c = colourArgument(colour);
    const int64_t l = std::max<int64_t>(std::min(pixelOf(x1), pixelOf(x2)), 0);
    const int64_t r = std::min<int64_t>(std::max(pixelOf(x1), pixelOf(x2)), cv.viewWidth() - 1);
    const int64_t t = std::max<int64_t>(std::min(pixelOf(y1), pixelOf(y2)), 0);
    const int64_t b = std::min<int64_t>(std::max(pixelOf(y1), pixelOf(y2)), cv.viewHeight() - 1);
    if (l > r || t > b) return;
    const PixelRect box{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r),
                        static_cast<int>(b)};
    const WritablePixels pixels = cv.writableRect(box);
    for (int y = box.y1; y <= box.y2; ++y)
        std::memset(pixels.row(box.x1, y, box.width()), c, box.width());
}

uint64_t arcPointsStepped() { return arcPoints; }

void drawArc(Canvas& cv, double cx, double cy, double radius, int colour, double start,
             double end) {
    const uint8_t c = colourArgument(colour);
    const double r = finiteArgument(radius);
    const ArcSteps arc(cx, cy, r, arcSpan(finiteArgument(start), finiteArgument(end)));
    ScatteredPixels pixels(cv);
    for (const auto& [first, last] : arc.visibleRanges(cv.viewWidth(), cv.viewHeight())) {
        arcPoints += static_cast<uint64_t>(last - first + 1);
        for (int64_t i = first; i <= last; ++i) {
            const auto [x, y] = arc.point(i);
            if (inView(cv, x, y)) pixels.set(static_cast<int>(x), static_cast<int>(y), c);
        }
    }
}

void putImage(Canvas& cv, const Image& img, double x, double y) {
    // Clipped once; then whole rows are copied.
    const int64_t left = pixelOf(x), top = pixelOf(y);
    const int64_t fromX = std::max<int64_t>(0, -left);
    const int64_t toX = std::min<int64_t>(img.w, cv.viewWidth() - left);
    const int64_t fromY = std::max<int64_t>(0, -top);
    const int64_t toY = std::min<int64_t>(img.h, cv.viewHeight() - top);
    if (fromX >= toX || fromY >= toY) return;
    const PixelRect area{static_cast<int>(left + fromX), static_cast<int>(top + fromY),
                         static_cast<int>(left + toX - 1), static_cast<int>(top + toY - 1)};
    const WritablePixels pixels = cv.writableRect(area);
    for (int64_t row = fromY; row < toY; ++row)
        std::memcpy(pixels.row(area.x1, static_cast<int>(top + row), area.width()),
                    &img.px[static_cast<size_t>(row * img.w + fromX)],
                    static_cast<size_t>(toX - fromX));
}

Image copyScreen(const Canvas& cv) { return cv.screen(); }

void restoreScreen(Canvas& cv, const Image& copy) {
    const Image& screen = cv.screen();
    if (copy.w == screen.w && copy.h == screen.h) {
        std::copy(copy.px.begin(), copy.px.end(), cv.writableRows(0, screen.h - 1).begin());
        return;
    }
    // A copy of another size covers the part of the screen both share.
    const int w = std::min(copy.w, screen.w), h = std::min(copy.h, screen.h);
    if (w <= 0 || h <= 0) return;
    const WritablePixels pixels = cv.writableScreenRect({0, 0, w - 1, h - 1});
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.row(0, y, w), &copy.px[static_cast<size_t>(y) * copy.w],
                    static_cast<size_t>(w));
}

}  // namespace quarlton
