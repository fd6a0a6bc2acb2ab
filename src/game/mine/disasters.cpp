#include "game/mine/mine.h"

namespace quarlton {

// Springs, cave-ins, dynamite, the pump and the drill are not built yet:
// these routines are called in their places and do nothing for now.
void DISASTER(Game&) {}
void BLASTDYNAMITE(Game&) {}
void PUMPDRILL(Game&) {}

}  // namespace quarlton
