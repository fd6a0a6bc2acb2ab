#pragma once

#include <string>

#include "platform/platform.h"

namespace quarlton {

// The game's own random generator and its time of day.
double QRND(Platform& p);
double QRND0(const Platform& p);
void QRANDOMIZE(Platform& p, double seed);
std::string QTIME(Platform& p);
// The seconds of a clock reading "HH:MM:SS", read as a number (0 when
// characters 7-8 hold no digits).
double secondsField(const std::string& time);

}  // namespace quarlton
