#include "game/view/view.h"
#include "platform/layout.h"

namespace quarlton {

// The map field is cleared for a page; the border and the panel stay.
void OPENINTERIOR(Game& g) { INTERIORBEGIN(g.P); }

}  // namespace quarlton
