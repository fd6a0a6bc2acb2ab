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

// Where the border blocks go: columns 0..lastColumn along the top and
// bottom, rows 0..lastRow down the sides.
struct BorderPlan {
    int lastColumn, topY, bottomY;
    int lastRow, rightX;
};

BorderPlan borderPlan(const Platform& p) {
    // The classic layout has always used fixed numbers; they agree with the
    // layout values.
    if (p.WIDE == 0) return {33, 0, 456, 19, 528};
    return {p.VC + 1, p.FY0 - 24, p.FY0 + 24 * p.VR, p.VR + 1, p.FX0 + 16 * p.VC};
}

void drawBorder(Game& g) {
    const BorderPlan plan = borderPlan(g.P);
    for (g.CC = 0; g.CC <= static_cast<float>(plan.lastColumn); g.CC += 1) {
        PUTSPR(g.P, kBorderSprite, 16 * g.CC, static_cast<float>(plan.topY));
        PUTSPR(g.P, kBorderSprite, 16 * g.CC, static_cast<float>(plan.bottomY));
    }
    for (g.RR = 0; g.RR <= static_cast<float>(plan.lastRow); g.RR += 1) {
        const float y = static_cast<float>(plan.topY) + 24 * g.RR;
        PUTSPR(g.P, kBorderSprite, 0, y);
        PUTSPR(g.P, kBorderSprite, static_cast<float>(plan.rightX), y);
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
