/*
 * Larger of MXA/MXB into MXR, smaller of MNA/MNB into MNR. Ties yield the B value.
 */
#include "game/view/view.h"

namespace quarlton {

void MAXPAIR(Game& g) { g.MXR = g.MXA > g.MXB ? g.MXA : g.MXB; }

void MINPAIR(Game& g) { g.MNR = g.MNA < g.MNB ? g.MNA : g.MNB; }

}  // namespace quarlton
