#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/screens/screens.h"
#include "game/turn_loop.h"
#include "platform/draw.h"
#include "platform/fault.h"
#include "platform/layout.h"

namespace quarlton {

namespace {

constexpr int kLeft = 150, kRight = 450, kTop = 150, kBottom = 420;
constexpr double kCentreX = 300, kCentreY = 282, kRadius = 200;
constexpr double kArcStart = 0.74, kArcEnd = 2.4;

// Bit planes of the stone's tile: white with a grey fleck over blue and black.
const std::string kStoneTile = "\xFF\xFF\xFF\xFD\xFC";

// Where the arc drawn from `angle` starts or ends, in page pixels.
std::pair<int, int> arcPoint(double angle) {
    return {static_cast<int>(std::lrint(kCentreX + kRadius * std::cos(angle))),
            static_cast<int>(std::lrint(kCentreY - kRadius * std::sin(angle)))};
}

// The arc stops a few pixels short of the uprights. A temporary chain of
// border pixels from its end to the upright's top keeps the tile fill inside
// the stone; the pixels it set are remembered so they can be cleared again.
void bridge(Canvas& cv, std::pair<int, int> from, std::pair<int, int> to,
            std::vector<std::pair<int, int>>& set) {
    auto [x, y] = from;
    for (;;) {
        if (cv.point(x, y) == 0) {
            cv.plot(x, y, 15);
            set.emplace_back(x, y);
        }
        if (x == to.first && y == to.second) break;
        if (x != to.first) x += x < to.first ? 1 : -1;
        if (y != to.second) y += y < to.second ? 1 : -1;
    }
}

void fillStone(Canvas& cv) {
    std::vector<std::pair<int, int>> bridges;
    bridge(cv, arcPoint(kArcStart), {kRight, kTop}, bridges);
    bridge(cv, arcPoint(kArcEnd), {kLeft, kTop}, bridges);
    tileFill(cv, kCentreX, kCentreY, kStoneTile, 15);
    for (auto [x, y] : bridges) cv.plot(x, y, 0);
}

void printAt(Platform& p, int row, int column, const std::string& text) {
    LOCATES(p, static_cast<float>(row), static_cast<float>(column));
    p.text.print(text, true);
}

}  // namespace

void TOMBSTONE(Game& g) {
    Platform& p = g.P;
    SCENEBEGIN(p);
    drawLine(p.canvas, kLeft, kTop, kLeft, kBottom, 15);
    drawLine(p.canvas, kRight, kTop, kRight, kBottom, 15);
    drawLine(p.canvas, kLeft, kBottom, kRight, kBottom, 15);
    drawArc(p.canvas, kCentreX, kCentreY, kRadius, 15, kArcStart, kArcEnd);
    fillStone(p.canvas);

    printAt(p, 10, 34, "R");
    printAt(p, 10, 37, "I");
    printAt(p, 10, 40, "P");
    printAt(p, 13, 26, "Here lies a brave miner.");
    printAt(p, 15, 27, "He died with his tool");
    printAt(p, 17, 32, "in his hand,");
    printAt(p, 19, 27, "for the love of sweet");
    printAt(p, 21, 33, "Miss Rize.");
    LOCATES(p, 23, 25);
    p.text.print("His Bank Account was ");
    p.text.print(numberWithBlank(g.BANK), true);

    // The break after each line may scroll the page up: once in the wide
    // layout, twice in the classic one.
    LOCATES(p, 28, 1);
    p.text.print("Thanks for Playing Quarlton.  Hope you had a good time.", true);
    p.text.print("May the hair on your toes never fall off... Zorvick", true);
    p.text.print("press any key to continue...", true);

    GETKEY(g);
    throw ProgramEnd{0};
}

}  // namespace quarlton
