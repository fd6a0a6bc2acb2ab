#include <array>
#include <string>
#include <string_view>

#include "game/view/view.h"
#include "platform/draw.h"
#include "platform/layout.h"

namespace quarlton {

namespace {

// The player figure as drawing commands, relative to a blind move onto its
// cell. The right-facing one mirrors the left-facing one (L/R, E/H, F/G).
constexpr std::array<std::string_view, 5> kFigureLeft = {
    "BR9BD1C4L3D1L1R1C5R1C4R1C5R1C4R1F1C5L1C4L1C5L1C4L1C5L1C4L2G1R9BG1C14L7",
    "BD1C12R3C14R4D1L2C12L3C11L1C1L1BG1C12R5C5R1C12R1C14R1D1L1C12L6D1",
    "R1C4R1C12R4D1L5BF1C1R4D3F1D2G1D3BD1C0L4E1C1R2U1L2U1R2U1L2U1R4U1L4",
    "E1R3U1L2U1R1BH1C9L2D1R2D1L2D1R1L2D1R2BD1C12L2D1BU3BL1C1U1R1U1L1U1",
    "R1U1",
};
constexpr std::array<std::string_view, 5> kFigureRight = {
    "BL9BD1C4R3D1R1L1C5L1C4L1C5L1C4L1G1C5R1C4R1C5R1C4R1C5R1C4R2F1L9BF1C14R7",
    "BD1C12L3C14L4D1R2C12R3C11R1C1R1BF1C12L5C5L1C12L1C14L1D1R1C12R6D1",
    "L1C4L1C12L4D1R5BG1C1L4D3G1D2F1D3BD1C0R4H1C1L2U1R2U1L2U1R2U1L4U1R4",
    "H1L3U1R2U1L1BE1C9R2D1L2D1R2D1L1R2D1L2BD1C12R2D1BU3BR1C1U1L1U1R1U1",
    "L1U1",
};

std::string joined(const std::array<std::string_view, 5>& pieces) {
    std::string s;
    for (std::string_view piece : pieces) s += piece;
    return s;
}

}  // namespace

void MAKEFIGURES(Game& g) {
    g.FIGL = joined(kFigureLeft);
    g.FIGR = joined(kFigureRight);
}

void DRAWFIGURE(Game& g) {
    // The right-facing figure is drawn back from the cell's right edge.
    float x = CELLX(g.P, g.X);
    float y = CELLY(g.P, g.Y);
    const std::string* figure = &g.FIGL;
    if (g.FACE != 0) {
        x += 16;
        figure = &g.FIGR;
    }
    // The blind move onto the cell ("BMx,y") needs no string: the pen goes
    // there at once, and the figure's own string, parsed once, draws from it.
    g.P.canvas.penX = x;
    g.P.canvas.penY = y;
    drawCommands(g.P.canvas, *figure);
}

}  // namespace quarlton
