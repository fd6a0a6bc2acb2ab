#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace quarlton {

namespace {

int px(double v) { return static_cast<int>(std::lrint(v)); }
uint8_t colourOf(int c) { return static_cast<uint8_t>(c & 15); }

void line(Canvas& cv, int x1, int y1, int x2, int y2, uint8_t c) {
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    if (dx >= dy) {
        int err = dx / 2;
        for (int i = 0, y = y1; i <= dx; ++i, x1 += sx) {
            cv.plot(x1, y, c);
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        }
    } else {
        int err = dy / 2;
        for (int i = 0, x = x1; i <= dy; ++i, y1 += sy) {
            cv.plot(x, y1, c);
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
}

}  // namespace

void drawPixel(Canvas& cv, double x, double y, int colour) {
    cv.plot(px(x), px(y), colourOf(colour));
}

void drawLine(Canvas& cv, double x1, double y1, double x2, double y2, int colour) {
    line(cv, px(x1), px(y1), px(x2), px(y2), colourOf(colour));
}

void drawBox(Canvas& cv, double x1, double y1, double x2, double y2, int colour) {
    int l = px(x1), t = px(y1), r = px(x2), b = px(y2);
    uint8_t c = colourOf(colour);
    line(cv, l, t, r, t, c);
    line(cv, l, b, r, b, c);
    line(cv, l, t, l, b, c);
    line(cv, r, t, r, b, c);
}

void drawFilledBox(Canvas& cv, double x1, double y1, double x2, double y2, int colour) {
    // Clip first so a box far larger than the view costs only the view.
    int l = std::max(std::min(px(x1), px(x2)), 0);
    int r = std::min(std::max(px(x1), px(x2)), cv.viewWidth() - 1);
    int t = std::max(std::min(px(y1), px(y2)), 0);
    int b = std::min(std::max(px(y1), px(y2)), cv.viewHeight() - 1);
    uint8_t c = colourOf(colour);
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) cv.plot(x, y, c);
}

void drawArc(Canvas& cv, double cx, double cy, double radius, int colour, double start,
             double end) {
    constexpr double kTurn = 2 * std::numbers::pi;
    double sweep = end - start;
    if (sweep < 0) sweep += kTurn;  // an end before the start wraps through angle 0
    // Steps of under half a pixel along the circle keep neighbouring points
    // touching (8-connected), so the arc closes a 4-connected fill.
    int steps = std::max(1, static_cast<int>(std::ceil(sweep * std::max(radius, 1.0) * 2)));
    uint8_t c = colourOf(colour);
    int lastX = 0, lastY = 0;
    for (int i = 0; i <= steps; ++i) {
        double a = start + sweep * i / steps;
        int x = px(cx + radius * std::cos(a)), y = px(cy - radius * std::sin(a));
        if (i > 0 && x == lastX && y == lastY) continue;
        cv.plot(x, y, c);
        lastX = x;
        lastY = y;
    }
}

void putImage(Canvas& cv, const Image& img, double x, double y) {
    int left = px(x), top = px(y);
    for (int j = 0; j < img.h; ++j)
        for (int i = 0; i < img.w; ++i) cv.plot(left + i, top + j, img.at(i, j));
}

Image copyScreen(const Canvas& cv) { return cv.screen(); }

void restoreScreen(Canvas& cv, const Image& copy) {
    Image& screen = cv.screen();
    if (copy.w == screen.w && copy.h == screen.h) {
        screen.px = copy.px;
        cv.markAllChanged();
        return;
    }
    for (int y = 0; y < copy.h; ++y)
        for (int x = 0; x < copy.w; ++x) cv.plotAbsolute(x, y, copy.at(x, y));
}

}  // namespace quarlton
