#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace quarlton {

// Key strings: "" (none), one character, "\0" + scan code, or "\xFF" + button.
inline const std::string kKeyUp = std::string("\0H", 2);
inline const std::string kKeyDown = std::string("\0P", 2);
inline const std::string kKeyLeft = std::string("\0K", 2);
inline const std::string kKeyRight = std::string("\0M", 2);
std::string padEvent(int button);  // "\xFF" + the button number
bool isPadEvent(const std::string& key);

// clang-format off
enum PadButton : int16_t {
    PAD_UP = 1, PAD_DOWN, PAD_LEFT, PAD_RIGHT, PAD_A, PAD_B, PAD_X, PAD_Y,
    PAD_LB, PAD_RB, PAD_RT, PAD_START, PAD_BACK
};
// clang-format on

void INPUTINIT(Platform& p);
std::string INPUTNEXT(Platform& p);
std::string KEYIN(Platform& p);
std::string WAITKEY(Platform& p);
std::string INPUTWAIT(Platform& p);
void IDLE(Platform& p);
std::string SCRIPTKEY(Platform& p);
int16_t PADID(const std::string& name);

// One pass of the 60-passes-a-second limiter; presents the picture first
// when it has changed.
void limiterPass(Platform& p);
// Waits `seconds` through limiter passes (sound waits, FITWINDOW's pause).
void waitSeconds(Platform& p, double seconds);
// Shows the picture now if it changed since it was last shown.
void presentIfChanged(Platform& p);

}  // namespace quarlton
