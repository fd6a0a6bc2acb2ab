#pragma once

#include <cstdint>
#include <vector>

namespace quarlton {

// A picture in the 16 palette colours, one byte per pixel (0-15).
struct Image {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;

    Image() = default;
    Image(int width, int height)
        : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint8_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    void set(int x, int y, uint8_t c) { px[static_cast<size_t>(y) * w + x] = c; }
};

// A rectangle of pixels, both corners included; empty when x1 > x2.
struct PixelRect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool empty() const { return x1 > x2 || y1 > y2; }
    int width() const { return empty() ? 0 : x2 - x1 + 1; }
    int height() const { return empty() ? 0 : y2 - y1 + 1; }
    // Grows the rectangle to hold (x, y).
    void include(int x, int y) {
        if (empty()) {
            *this = {x, y, x, y};
            return;
        }
        x1 = x < x1 ? x : x1;
        y1 = y < y1 ? y : y1;
        x2 = x > x2 ? x : x2;
        y2 = y > y2 ? y : y2;
    }
};

// The standard 16-colour VGA palette as 0xRRGGBB.
inline constexpr uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace quarlton
