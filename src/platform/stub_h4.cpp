/*
 * Sprite loading and drawing do nothing; only DATAPATH computes a result.
 */
#include "platform/sprites.h"
namespace quarlton {
void INITDATADIR(Platform&) {}
// Plain concatenation: "d/" and "X" give "d/X".
std::string DATAPATH(const Platform& p, const std::string& n) { return p.DATADIR + n; }
void LOADSPRITES(Platform&) {}
void PUTSPR(Platform&, float, float, float) {}
void PUTABS(Platform&, float, float, float) {}
void PUTCELL(Platform&, float, float) {}
}  // namespace quarlton
