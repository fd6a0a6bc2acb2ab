#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/image.h"

namespace quarlton {

// Drawing primitives. Coordinates are view-relative and rounded to the
// nearest pixel (halves to even); nothing is drawn outside the viewport, and
// the work done depends only on what falls inside it. A colour outside 0-15
// is a bad argument: a fault ("Illegal function call").
void drawPixel(Canvas& cv, double x, double y, int colour);
void drawLine(Canvas& cv, double x1, double y1, double x2, double y2, int colour);
void drawBox(Canvas& cv, double x1, double y1, double x2, double y2, int colour);
void drawFilledBox(Canvas& cv, double x1, double y1, double x2, double y2, int colour);
// Flood fill of the 4-connected region around (x, y) bounded by `border`.
void floodFill(Canvas& cv, double x, double y, int fill, int border);
// The same region painted with an 8-pixel-wide bit-plane tile pattern.
void tileFill(Canvas& cv, double x, double y, const std::string& pattern, int border);
// Circle arc from angle `start` to `end` (radians, anticlockwise, 0 = right).
// Whole turns beyond what goes round the circle once more are taken off (see
// arcSpan), so the work depends on the visible part however large the
// angles. A negative radius draws as its size; a radius or an angle that is
// infinite or not a number is a bad argument.
void drawArc(Canvas& cv, double cx, double cy, double radius, int colour, double start, double end);
// The arc points drawArc has stepped so far, for tests of its work.
uint64_t arcPointsStepped();
// An image copied 1:1 with its top-left corner at (x, y), colour 0 included.
void putImage(Canvas& cv, const Image& img, double x, double y);
// The whole screen copied aside (text included), and put back at (0, 0).
Image copyScreen(const Canvas& cv);
void restoreScreen(Canvas& cv, const Image& copy);
// The drawing-command language: B, C, U, D, L, R, E, F, G, H, M.
void drawCommands(Canvas& cv, const std::string& commands);

}  // namespace quarlton
