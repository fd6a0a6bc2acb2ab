#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace quarlton {

// Controller buttons turned into the game's keys, the pause menu and the
// on-screen menu marks of the building screens.
std::string PADKEY(Platform& p, int16_t button);
std::string PADPAUSE(Platform& p);
void PADMENU(Platform& p, const std::string& menu);
void PADMENUMOVE(Platform& p, int16_t direction);
void PADMARK(Platform& p, int16_t on);

}  // namespace quarlton
