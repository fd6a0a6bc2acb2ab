#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/platform.h"
#include "platform/text_screen.h"

namespace quarlton::testing {

// Whether the screen shows `text` in colour `colour` (on colour 0) from text
// cell (row, column): the same text is rendered on a blank screen of the same
// size and the cells are compared pixel for pixel.
inline bool showsText(const Canvas& cv, int row, int column, const std::string& text, int colour) {
    Canvas ref;
    ref.open(cv.width(), cv.height());
    TextScreen t(ref);
    t.reset(cv.height() / 16, cv.width() / 8);
    t.setColour(colour);
    t.locate(row, column);
    t.print(text);
    const int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
    const int x1 = x0 + 8 * static_cast<int>(text.size());
    for (int y = y0; y < y0 + 16; ++y)
        for (int x = x0; x < x1; ++x)
            if (cv.screen().at(x, y) != ref.screen().at(x, y)) return false;
    return true;
}

// A sprite of one solid colour.
inline Image solidSprite(int colour) {
    Image img(16, 24);
    for (auto& px : img.px) px = static_cast<uint8_t>(colour);
    return img;
}

// Every pixel of the screen rectangle (both corners included) has `colour`.
inline bool allPixels(const Canvas& cv, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (cv.screen().at(x, y) != colour) return false;
    return true;
}

// No pixel of the screen rectangle has `colour`.
inline bool noPixels(const Canvas& cv, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (cv.screen().at(x, y) == colour) return false;
    return true;
}

}  // namespace quarlton::testing
