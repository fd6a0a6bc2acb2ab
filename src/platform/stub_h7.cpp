/*
 * Pad, pad menu and line entry calls that report no input; PADBIT and PADPRESENT compute values.
 */
#include "platform/line_entry.h"
#include "platform/pad.h"
#include "platform/pad_menu.h"
namespace quarlton {
int16_t PADPOLL(Platform&) { return 0; }
// Buttons count from 1, so button 1 gives bit value 1 and button 4 gives 8.
uint32_t PADBIT(int16_t b) { return 1u << (b - 1); }
// A PADIDX of 0 or more gives -1; otherwise the result is SCRIPTPAD.
int16_t PADPRESENT(const Platform& p) { return p.PADIDX >= 0 ? -1 : p.SCRIPTPAD; }
std::string PADKEY(Platform&, int16_t) { return ""; }
std::string PADPAUSE(Platform&) { return ""; }
void PADMENU(Platform&, const std::string&) {}
void PADMENUMOVE(Platform&, int16_t) {}
void PADMARK(Platform&, int16_t) {}
std::string LINEIN(Platform&) { return ""; }
}  // namespace quarlton
