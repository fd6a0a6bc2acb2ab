#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/text_screen.h"
#include "run_game.h"

namespace quarlton::e2e {

// Whether the text cells from (row, column) on show `text` in `colour` on black.
inline bool showsText(const PngPicture& shot, int row, int column, const std::string& text,
                      int colour) {
    Canvas canvas;
    canvas.open(shot.width, shot.height);
    TextScreen screen(canvas);
    screen.reset(shot.height / 16, shot.width / 8);
    screen.setColour(colour);
    screen.locate(row, column);
    screen.print(text);
    const Image& expected = canvas.screen();
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = (column - 1) * 8; x < (column - 1 + static_cast<int>(text.size())) * 8; ++x)
            if (shot.pixels[static_cast<size_t>(y) * shot.width + x] != kPalette[expected.at(x, y)])
                return false;
    return true;
}

}  // namespace quarlton::e2e
