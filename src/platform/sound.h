#pragma once

#include "platform/platform.h"

namespace quarlton {

// A tone of `hz` lasting `ticks` of 1/18.2 s joins the tone queue; then the
// caller waits 0.95 x (seconds queued) - 0.25 when that is positive.
void SOUNDTONE(Platform& p, double hz, double ticks);
// The system beep: 900 Hz for 500 ms, waited for.
void SOUNDBEEP(Platform& p);

}  // namespace quarlton
