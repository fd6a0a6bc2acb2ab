#include <cmath>

#include "platform/draw.h"
#include "platform/fault.h"
#include "platform/layout.h"
#include "platform/sprites.h"

namespace quarlton {

void PUTSPR(Platform& p, float sprite, float x, float y) {
    const float n = std::nearbyint(sprite);
    if (!(n >= 0 && n < static_cast<float>(p.SPRIMG.size()))) throw Fault("Subscript out of range");
    // A number the library left empty draws nothing and leaves the screen as it was.
    const auto& image = p.SPRIMG[static_cast<size_t>(n)];
    if (image) putImage(p.canvas, *image, x, y);
}

void PUTABS(Platform& p, float sprite, float x, float y) {
    const int16_t kind = p.VIEWKIND;
    p.canvas.clearViewport();
    PUTSPR(p, sprite, x, y);
    SETVIEW(p, kind);
}

void PUTCELL(Platform& p, float column, float row) {
    const float cx = column - VIEWOFFX(p);
    const float cy = row - *p.OFFY;
    if (cx < 1 || cx > p.VC || cy < 1 || cy > p.VR) return;
    PUTSPR(p, (*p.M)(column, row), CELLX(p, column), CELLY(p, row));
}

}  // namespace quarlton
