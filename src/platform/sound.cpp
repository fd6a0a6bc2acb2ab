#include "platform/sound.h"

#include "platform/input.h"

namespace quarlton {

namespace {
constexpr double kTicksPerSecond = 18.2;
}  // namespace

void SOUNDTONE(Platform& p, double hz, double ticks) {
    p.backend.queueTone(hz, ticks / kTicksPerSecond);
    // Go on while about a quarter of a second of sound is still left to play.
    const double wait = 0.95 * p.backend.queuedSeconds() - 0.25;
    if (wait > 0) waitSeconds(p, wait);
}

void SOUNDBEEP(Platform& p) {
    p.backend.beep();
    waitSeconds(p, 0.5);
}

}  // namespace quarlton
