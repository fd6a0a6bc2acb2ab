/*
 * Gives the canvas, drawing, text screen, number text and PNG calls bodies that keep state but
 * draw nothing. Canvas::open replaces the screen image and drops any viewport, and setViewport
 * records the corners it is given. Every drawing call returns without touching a pixel. TextScreen
 * here stores rows, columns, cursor and colours as given, with no range checks, and its printing
 * and clearing do nothing. writePng always reports failure.
 */
#include "platform/draw.h"
#include "platform/screenshot.h"
#include "platform/text_screen.h"
namespace quarlton {
void Canvas::open(int w, int h) { screen_ = Image(w, h); hasView_ = false; touch(); }
void Canvas::setViewport(int x1, int y1, int x2, int y2) { hasView_ = true; vx1_ = x1; vy1_ = y1; vx2_ = x2; vy2_ = y2; }
void Canvas::clearViewport() { hasView_ = false; }
void Canvas::plot(int, int, uint8_t) {}
// Every coordinate reads as -1 and lies outside the view, so callers find no pixel anywhere.
int Canvas::point(int, int) const { return -1; }
bool Canvas::inView(int, int) const { return false; }
void Canvas::plotAbsolute(int, int, uint8_t) {}
void drawPixel(Canvas&, double, double, int) {}
void drawLine(Canvas&, double, double, double, double, int) {}
void drawBox(Canvas&, double, double, double, double, int) {}
void drawFilledBox(Canvas&, double, double, double, double, int) {}
void floodFill(Canvas&, double, double, int, int) {}
void tileFill(Canvas&, double, double, const std::string&, int) {}
void drawArc(Canvas&, double, double, double, int, double, double) {}
void putImage(Canvas&, const Image&, double, double) {}
// Returns the canvas's current image, which after open is the freshly built Image.
Image copyScreen(const Canvas& cv) { return cv.screen(); }
void restoreScreen(Canvas&, const Image&) {}
void drawCommands(Canvas&, const std::string&) {}
void TextScreen::reset(int r, int c) { rows_ = r; columns_ = c; }
void TextScreen::locate(int r, int c) { row_ = r; col_ = c; }
void TextScreen::locateRow(int r) { row_ = r; }
void TextScreen::locateColumn(int c) { col_ = c; }
int TextScreen::row() const { return row_; }
int TextScreen::column() const { return col_; }
void TextScreen::setColour(int f) { fg_ = f; }
void TextScreen::setColours(int f, int b) { fg_ = f; bg_ = b; }
void TextScreen::print(const std::string&, bool) {}
void TextScreen::newLine() {}
void TextScreen::clear() {}
// Each formatter returns the same text whatever its argument; only numberWithBlank keeps the
// trailing blank.
std::string numberText(double) { return " 0"; }
std::string integerText(long) { return " 0"; }
std::string numberWithBlank(double) { return " 0 "; }
std::string moneyPicture(double) { return "$0"; }
bool writePng(const Image&, const std::string&) { return false; }
}  // namespace quarlton
