#include <string>

#include "game/view/view.h"
#include "platform/layout.h"
#include "platform/sprites.h"

namespace quarlton {

namespace {

// Code page 437 box-drawing characters of the side panel's frame.
constexpr char kTopLeft = '\xC9';      // 201
constexpr char kTopRight = '\xBB';     // 187
constexpr char kBottomLeft = '\xC8';   // 200
constexpr char kBottomRight = '\xBC';  // 188
constexpr char kSide = '\xBA';         // 186
constexpr char kRule = '\xCD';         // 205
constexpr char kTeeLeft = '\xCC';      // 204
constexpr char kTeeRight = '\xB9';     // 185
constexpr char kTitleLeft = '\xB5';    // 181
constexpr char kTitleRight = '\xC6';   // 198

constexpr int kBorderSprite = TILE_BORDER;
constexpr int kSeparatorRows[] = {5, 8, 11, 23};

// Blocks along the top and bottom of the map field, then down its sides,
// each pair drawn together.
void drawBorder(Game& g) {
    const Platform& p = g.P;
    const float top = static_cast<float>(p.FY0 - 24);
    const float bottom = static_cast<float>(p.FY0 + 24 * p.VR);
    const float right = static_cast<float>(p.FX0 + 16 * p.VC);
    for (g.CC = 0; g.CC <= static_cast<float>(p.VC + 1); g.CC += 1) {
        PUTSPR(g.P, kBorderSprite, 16 * g.CC, top);
        PUTSPR(g.P, kBorderSprite, 16 * g.CC, bottom);
    }
    for (g.RR = 0; g.RR <= static_cast<float>(p.VR + 1); g.RR += 1) {
        const float y = top + 24 * g.RR;
        PUTSPR(g.P, kBorderSprite, 0, y);
        PUTSPR(g.P, kBorderSprite, right, y);
    }
}

void drawPanelFrame(Game& g) {
    TextScreen& text = g.P.text;
    const int hudc = g.P.HUDC;
    const int hw = g.P.HW;
    text.setColour(3);
    // The side lines, which also blank the panel's inside.
    for (int row = 2; row <= g.P.HBOT - 1; ++row) {
        text.locate(row, hudc);
        text.print(kSide + std::string(hw, ' ') + kSide);
    }
    g.HUDLINE = std::string((hw - 10) / 2, kRule);
    text.locate(1, hudc);
    text.print(kTopLeft + g.HUDLINE + kTitleLeft + "Quarlton" + kTitleRight + g.HUDLINE +
               kTopRight);
    g.HUDLINE = kTeeLeft + std::string(hw, kRule) + kTeeRight;
    for (int row : kSeparatorRows) {
        text.locate(row, hudc);
        text.print(g.HUDLINE);
    }
    // Ends in the last cell of the screen: the break stays pending, nothing scrolls.
    text.locate(g.P.HBOT, hudc);
    text.print(kBottomLeft + std::string(hw, kRule) + kBottomRight);
}

}  // namespace

void DRAWFRAME(Game& g) {
    VIEWNONE(g.P);
    drawBorder(g);
    drawPanelFrame(g);
    SHOWSTATUS(g);
    SHOWINVENTORY(g);
}

}  // namespace quarlton
