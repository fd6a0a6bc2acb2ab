#pragma once

#include <cmath>
#include <cstdint>

#include "platform/fault.h"

namespace quarlton {

// A number turned into a 16-bit integer the way the game does it everywhere:
// rounded half to even, a fault when it does not fit.
inline int16_t toInt16(double v) {
    double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0)) throw Fault("Overflow");
    return static_cast<int16_t>(r);
}

}  // namespace quarlton
