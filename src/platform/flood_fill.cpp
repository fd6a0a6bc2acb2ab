#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/draw.h"
#include "platform/draw_arguments.h"

namespace quarlton {

namespace {

// Visits every pixel of the 4-connected region around (x, y) (view
// coordinates) that is not of the border colour, without leaving the view,
// and hands each one once to `paint` in view coordinates, with the writer
// that sets it. Scanline spans on an explicit stack: no recursion, however
// large the region.
template <typename Paint>
void fillRegion(Canvas& cv, double startX, double startY, uint8_t border, Paint paint) {
    const int64_t startPixelX = pixelOf(startX), startPixelY = pixelOf(startY);
    if (startPixelX < 0 || startPixelY < 0 || startPixelX >= cv.viewWidth() ||
        startPixelY >= cv.viewHeight())
        return;
    const int sx = static_cast<int>(startPixelX), sy = static_cast<int>(startPixelY);
    if (cv.point(sx, sy) == border) return;
    const Image& screen = cv.screen();
    const int w = cv.viewWidth(), h = cv.viewHeight();
    const int ox = cv.viewX(), oy = cv.viewY();
    std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
    auto open = [&](int x, int y) {
        return !seen[static_cast<size_t>(y) * w + x] && screen.at(x + ox, y + oy) != border;
    };

    ScatteredPixels pixels(cv);
    std::vector<std::pair<int, int>> seeds{{sx, sy}};
    while (!seeds.empty()) {
        auto [x, y] = seeds.back();
        seeds.pop_back();
        if (!open(x, y)) continue;
        int left = x, right = x;
        while (left > 0 && open(left - 1, y)) --left;
        while (right < w - 1 && open(right + 1, y)) ++right;
        for (int i = left; i <= right; ++i) {
            seen[static_cast<size_t>(y) * w + i] = 1;
            paint(pixels, i, y);
        }
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            for (int i = left; i <= right; ++i) {
                if (!open(i, ny)) continue;
                seeds.emplace_back(i, ny);
                while (i < right && open(i + 1, ny)) ++i;  // one seed per run
            }
        }
    }
}

}  // namespace

void floodFill(Canvas& cv, double x, double y, int fill, int border) {
    const uint8_t c = colourArgument(fill), stop = colourArgument(border);
    fillRegion(cv, x, y, stop,
               [c](ScatteredPixels& pixels, int px, int py) { pixels.set(px, py, c); });
}

void tileFill(Canvas& cv, double x, double y, const std::string& pattern, int border) {
    const uint8_t stop = colourArgument(border);
    // Row r of the tile is bytes 4r..4r+3, byte p giving bit p of the colour.
    const int rows = std::max<int>(1, (static_cast<int>(pattern.size()) + 3) / 4);
    std::vector<std::array<uint8_t, 8>> tile(rows);
    for (int r = 0; r < rows; ++r)
        for (int p = 0; p < 4; ++p) {
            size_t i = static_cast<size_t>(r) * 4 + p;
            uint8_t bits = i < pattern.size() ? static_cast<uint8_t>(pattern[i]) : 0;
            for (int c = 0; c < 8; ++c)
                if (bits & (0x80 >> c)) tile[r][c] |= static_cast<uint8_t>(1 << p);
        }
    // The tile is aligned with the screen's corner, not the view's.
    const int ox = cv.viewX(), oy = cv.viewY();
    fillRegion(cv, x, y, stop, [&](ScatteredPixels& pixels, int px, int py) {
        pixels.set(px, py, tile[(py + oy) % rows][(px + ox) % 8]);
    });
}

}  // namespace quarlton
