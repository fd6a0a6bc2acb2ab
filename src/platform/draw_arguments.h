#pragma once

#include <cmath>
#include <cstdint>

#include "platform/fault.h"

namespace quarlton {

// Pixel coordinates are kept in 64 bits and held within ±2^60: far beyond
// any screen, yet small enough that the line stepping can multiply two of
// them in 128 bits without overflow.
inline constexpr int64_t kFarPixel = int64_t{1} << 60;

// A coordinate rounded to the nearest pixel, halves to even. One beyond the
// range above, infinite or not a number is simply off screen: it is held at
// the range's edge (a NaN at its lower one).
inline int64_t pixelOf(double v) {
    constexpr double kWhole = 0x1p52;  // from here on every double is a whole number
    if (std::fabs(v) < kWhole) {
        // Adding and taking away 2^52 leaves the whole number that the
        // current rounding (to nearest, halves to even) makes of v, as
        // nearbyint does, only cheaper: this runs for every end of every line.
        const double shift = std::copysign(kWhole, v);
        return static_cast<int64_t>((v + shift) - shift);
    }
    if (v >= static_cast<double>(kFarPixel)) return kFarPixel;
    if (!(v > -static_cast<double>(kFarPixel))) return -kFarPixel;
    return static_cast<int64_t>(v);
}

// A drawing colour: 0-15; anything else is a bad argument for the fault report.
inline uint8_t colourArgument(int64_t colour) {
    if (colour < 0 || colour > 15) throw Fault("Illegal function call");
    return static_cast<uint8_t>(colour);
}

// A size or an angle: a finite number; infinity or a value that is not a
// number is a bad argument, as is a bad colour.
inline double finiteArgument(double v) {
    if (!std::isfinite(v)) throw Fault("Illegal function call");
    return v;
}

}  // namespace quarlton
