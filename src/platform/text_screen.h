#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace quarlton {

// The text screen: 8x16 code page 437 cells over the whole picture,
// with a cursor, colours, wrapping and a scrolling text window (every row
// but the last). Text ignores the graphics viewport.
class TextScreen {
public:
    explicit TextScreen(Canvas& canvas) : cv_(canvas) {}

    // Called when the screen opens: rows x columns of cells, cursor at 1,1,
    // colours 15 on 0.
    void reset(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // Places the cursor; a row or column outside the screen is a fault.
    // Cancels a pending line break.
    void locate(int row, int column);
    void locateColumn(int column);
    // With a line break pending these read column 1 of the next row.
    int row() const;
    int column() const;

    void setColour(int foreground);
    void setColours(int foreground, int background);
    int foreground() const { return fg_; }
    int background() const { return bg_; }

    // Prints code page 437 bytes; with `newline` a line break follows.
    void print(const std::string& text, bool newline = false);
    void newLine();
    // Clears the whole screen to the background; cursor to 1,1.
    void clear();
    void hideCursor() { cursorHidden_ = true; }

private:
    void putGlyph(int row, int column, uint8_t code);
    void lineBreak();
    void scrollWindow();

    Canvas& cv_;
    int rows_ = 30, columns_ = 80;
    int row_ = 1, col_ = 1;
    bool pending_ = false;
    int fg_ = 15, bg_ = 0;
    bool cursorHidden_ = false;
};

// Number text: "-" or a blank, up to 7 significant digits, and no trailing
// blank (callers that print a number add it: see numberWithBlank).
std::string numberText(double value);
std::string integerText(long value);
// A number as the game prints it on screen and in files: number text and one blank.
std::string numberWithBlank(double value);
// The money picture "$##,###.00".
std::string moneyPicture(double amount);

}  // namespace quarlton
