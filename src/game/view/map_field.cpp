#include "game/view/view.h"
#include "platform/layout.h"
#include "platform/sprites.h"

namespace quarlton {

void DRAWVIEW(Game& g) {
    // The figure is left to the caller, who draws it afterwards.
    VIEWNONE(g.P);
    for (g.RR = 1; g.RR <= g.P.VR; g.RR += 1) {
        for (g.CC = 1; g.CC <= g.P.VC; g.CC += 1) PUTCELL(g.P, g.CC + VIEWOFFX(g.P), g.RR + g.OFFY);
    }
}

void DRAWCELL(Game& g) { PUTCELL(g.P, g.CC, g.RR); }

void DRAWSHAFT(Game& g) {
    // The five shaft cells around the cage; the rider then faces left.
    g.FACE = 0;
    g.CC = kShaftColumn;
    const float last = g.ELEV + 2;
    for (g.RR = g.ELEV - 2; g.RR <= last; g.RR += 1) DRAWCELL(g);
}

}  // namespace quarlton
