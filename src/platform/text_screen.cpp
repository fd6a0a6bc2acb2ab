#include "platform/text_screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/fault.h"
#include "platform/font_cp437.h"

namespace quarlton {

namespace {
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// A glyph row's eight bits spread to eight bytes in memory order, 0xFF where
// the bit is set, so a row is drawn as one 8-byte blend of the two colours.
constexpr std::array<uint64_t, 256> kRowMasks = [] {
    std::array<uint64_t, 256> masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int x = 0; x < kCellWidth; ++x)
            if (bits & (0x80 >> x)) {
                const int byte = std::endian::native == std::endian::little ? x : 7 - x;
                masks[bits] |= uint64_t{0xFF} << (8 * byte);
            }
    return masks;
}();

constexpr uint64_t kEveryByte = 0x0101010101010101;
}  // namespace

void TextScreen::reset(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    row_ = col_ = 1;
    pending_ = false;
    fg_ = 15;
    bg_ = 0;
}

void TextScreen::locate(int row, int column) {
    if (row < 1 || row > rows_ || column < 1 || column > columns_)
        throw Fault("Illegal function call");
    row_ = row;
    col_ = column;
    pending_ = false;
}

void TextScreen::locateColumn(int column) { locate(row_, column); }

// A pending break reads as column 1 of the row it will lead to; below the
// text window that is the window's last row, which it scrolls into.
int TextScreen::row() const { return pending_ ? std::min(row_ + 1, rows_ - 1) : row_; }
int TextScreen::column() const { return pending_ ? 1 : col_; }

void TextScreen::setColour(int foreground) { fg_ = foreground & 15; }

void TextScreen::setColours(int foreground, int background) {
    fg_ = foreground & 15;
    bg_ = background & 15;
}

void TextScreen::newLine() { print("", true); }

// The whole text is one item: it moves to the next row when it does not fit
// the rest of this one.
void TextScreen::print(const std::string& text, bool newline) {
    // An empty text leaves a pending break to be the asked-for one: one break, not two.
    if (pending_ && !text.empty()) lineBreak();
    const int length = static_cast<int>(text.size());
    if (col_ > 1 && col_ + length - 1 > columns_) lineBreak();
    bool broken = false;
    for (int i = 0; i < length; ++i) {
        putGlyph(row_, col_, static_cast<uint8_t>(text[i]));
        broken = false;
        if (col_ < columns_) {
            ++col_;
        } else if (i + 1 < length || newline) {
            lineBreak();
            broken = true;
        } else {
            pending_ = true;  // the break waits for the next text
        }
    }
    if (newline && !broken) lineBreak();
}

void TextScreen::clear() {
    cv_.fill(static_cast<uint8_t>(bg_));
    row_ = col_ = 1;
    pending_ = false;
}

void TextScreen::putGlyph(int row, int column, uint8_t code) {
    const int x0 = (column - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
    if (x0 + kCellWidth > cv_.width() || y0 + kCellHeight > cv_.height()) return;
    const uint8_t* glyph = kFontCp437[code];
    const uint64_t fg = static_cast<uint64_t>(fg_) * kEveryByte;
    const uint64_t bg = static_cast<uint64_t>(bg_) * kEveryByte;
    const WritablePixels cell =
        cv_.writableScreenRect({x0, y0, x0 + kCellWidth - 1, y0 + kCellHeight - 1});
    for (int y = 0; y < kCellHeight; ++y) {
        const uint64_t mask = kRowMasks[glyph[y]];
        const uint64_t pixels = (fg & mask) | (bg & ~mask);
        std::memcpy(cell.row(x0, y0 + y, kCellWidth), &pixels, kCellWidth);
    }
}

void TextScreen::lineBreak() {
    pending_ = false;
    col_ = 1;
    const int windowBottom = rows_ - 1;  // the last row lies outside the text window
    if (row_ < windowBottom) {
        ++row_;
        return;
    }
    scrollWindow();
    row_ = windowBottom;
}

void TextScreen::scrollWindow() {
    // The window's pixels move up one row, graphics and all.
    const int windowBottom = rows_ - 1;
    const int windowHeight = windowBottom * kCellHeight;
    if (windowBottom < 1 || windowHeight > cv_.height()) return;
    const std::span<uint8_t> window = cv_.writableRows(0, windowHeight - 1);
    const size_t rowBytes = static_cast<size_t>(cv_.width()) * kCellHeight;
    std::memmove(window.data(), window.data() + rowBytes, window.size() - rowBytes);
    std::fill(window.end() - static_cast<ptrdiff_t>(rowBytes), window.end(),
              static_cast<uint8_t>(bg_));
}

}  // namespace quarlton
