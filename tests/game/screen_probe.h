#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/platform.h"
#include "platform/text_screen.h"

namespace quarlton::testing {

// Whether the screen shows `text` in colour `colour` (on colour 0) from text
// cell (row, column): the text is rendered on a blank strip of its own size
// and the cells are compared pixel for pixel. A text that does not fit on the
// screen from there is not shown.
inline bool showsText(const Canvas& cv, int row, int column, const std::string& text, int colour) {
    const int length = static_cast<int>(text.size());
    const int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
    if (row < 1 || column < 1 || y0 + 16 > cv.height() || x0 + 8 * length > cv.width())
        return false;
    if (length == 0) return true;
    // Tests look at every picture shown: a whole screen per look would cost
    // them a fresh page of memory each time.
    Canvas ref;
    ref.open(8 * length, 16);
    TextScreen t(ref);
    t.reset(1, length);
    t.setColour(colour);
    t.print(text);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8 * length; ++x)
            if (cv.screen().at(x0 + x, y0 + y) != ref.screen().at(x, y)) return false;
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
