// Renders the sprite library into a PNG for checking the pictures by eye: all
// sprites in numbered order, ten to a row, and below them a small mock mine
// framed by border blocks, everything enlarged three times.
//
// Usage: sprite_sheet <library folder> <out.png>

#include <algorithm>
#include <iostream>
#include <string>

#include "platform/fault.h"
#include "platform/headless_backend.h"
#include "platform/screenshot.h"
#include "platform/sprites.h"

namespace {

using quarlton::Image;

// Every sprite pixel becomes a 3 by 3 block; a 16 by 24 sprite covers 48 by 72 pixels.
constexpr int kScale = 3;
constexpr int kGap = 4;
constexpr int kPerRow = 10;
constexpr int kSprites = 54;
// The palette index that fills the gaps between cells.
constexpr uint8_t kBackground = 1;

// Rows 4-5 of the town over a piece of mine with every kind of rock and find.
constexpr int kMockColumns = 12;
constexpr int kMockRows = 8;
// Each value is a sprite number drawn through sprite(n); the grid is framed below by a ring of
// sprite 37.
constexpr int kMock[kMockRows][kMockColumns] = {
    {20, 24, 25, 26, 20, 20, 24, 25, 25, 26, 20, 20},
    {19, 23, 27, 23, 20, 32, 23, 31, 23, 36, 20, 17},
    {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 38},
    {12, 12, 13, 13, 13, 12, 12, 12, 14, 14, 12, 16},
    {12, 13, 44, 1, 1, 13, 13, 13, 14, 14, 13, 16},
    {48, 13, 1, 10, 1, 1, 1, 1, 1, 1, 1, 16},
    {48, 13, 45, 11, 43, 13, 46, 1, 42, 42, 41, 16},
    {12, 12, 47, 47, 13, 2, 49, 51, 13, 13, 53, 16},
};

// Nearest-neighbour enlargement: sheet pixel (x, y) takes sprite pixel (x/3, y/3). Index 0 is
// copied like any other, and pixels falling outside the sheet are skipped.
void blit(Image& out, const Image& sprite, int left, int top) {
    for (int y = 0; y < sprite.h * kScale; ++y)
        for (int x = 0; x < sprite.w * kScale; ++x)
            if (out.contains(left + x, top + y))
                out.set(left + x, top + y, sprite.at(x / kScale, y / kScale));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sprite_sheet <library folder> <out.png>\n";
        return 2;
    }
    quarlton::HeadlessBackend backend;
    quarlton::Platform p(backend);
    p.DATADIR = std::string(argv[1]) + "/";
    try {
        quarlton::LOADSPRITES(p);
    } catch (const quarlton::Fault& f) {
        std::cerr << "sprite_sheet: " << f.what() << "\n";
        return 1;
    }
    // Drawn for any number with no loaded image: two diagonals in index 13, reaching column 15 at
    // row 23.
    const Image missing = [] {
        Image m(16, 24);
        for (int y = 0; y < 24; ++y) m.set(y * 15 / 23, y, 13), m.set(15 - y * 15 / 23, y, 13);
        return m;
    }();
    auto sprite = [&](int n) -> const Image& { return p.SPRIMG[n] ? *p.SPRIMG[n] : missing; };

    // Cells are 52 by 76; (54 + 9) / 10 gives 6 rows, so the mine starts at 4 + 6 * 76 + 4 = 464.
    const int cellW = 16 * kScale + kGap, cellH = 24 * kScale + kGap;
    const int sheetRows = (kSprites + kPerRow - 1) / kPerRow;
    const int mineTop = kGap + sheetRows * cellH + kGap;
    // The mine is wider: max(524, 680) is 680, and the height comes to 464 + 720 + 4 = 1188.
    const int width =
        std::max(kGap + kPerRow * cellW, kGap + (kMockColumns + 2) * 16 * kScale + kGap);
    const int height = mineTop + (kMockRows + 2) * 24 * kScale + kGap;
    Image out(width, height);
    std::fill(out.px.begin(), out.px.end(), kBackground);

    for (int n = 0; n < kSprites; ++n)
        blit(out, sprite(n), kGap + (n % kPerRow) * cellW, kGap + (n / kPerRow) * cellH);
    for (int r = 0; r < kMockRows + 2; ++r) {
        for (int c = 0; c < kMockColumns + 2; ++c) {
            const bool border = r == 0 || c == 0 || r == kMockRows + 1 || c == kMockColumns + 1;
            // Grid positions are shifted by one because row 0 and column 0 hold the border.
            const int n = border ? 37 : kMock[r - 1][c - 1];
            blit(out, sprite(n), kGap + c * 16 * kScale, mineTop + r * 24 * kScale);
        }
    }
    if (!quarlton::writePng(out, argv[2])) {
        std::cerr << "sprite_sheet: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
