#include "game/buildings/buildings.h"

namespace quarlton {

// The help page and the buildings are not built yet: for now the help page
// shows nothing and "E" opens no door.
void SHOWHELP(Game&) {}
void ENTERBUILDING(Game&) {}

}  // namespace quarlton
