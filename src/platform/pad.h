#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace quarlton {

// Controller polling: one new press (or repeat of a held direction) per poll.
int16_t PADPOLL(Platform& p);
uint32_t PADBIT(int16_t button);
int16_t PADPRESENT(const Platform& p);

}  // namespace quarlton
