/*
 * Paces the main loop at sixty passes a second. Each limiterPass first presents any changed canvas
 * area and pumps window events, then sleeps until one period after limiterMark, which it keeps in
 * Platform between calls. waitSeconds repeats passes until the time is up, so the screen and
 * events keep being served while it waits.
 */
#include <algorithm>

#include "platform/input.h"

namespace quarlton {

namespace {
// One frame, about 16.67 ms.
constexpr double kPeriodMs = 1000.0 / 60.0;
// Past this much lateness the schedule restarts instead of catching up.
constexpr double kSlackMs = 32.0;
// Longer sleeps are cut into pieces so the window stays responsive.
constexpr double kSliceMs = 9.0;
}  // namespace

void presentIfChanged(Platform& p) {
    if (p.canvas.width() == 0 || !p.canvas.hasChanges()) return;
    const ChangedArea changed = p.canvas.takeChanged();
    p.backend.present(p.canvas.screen(), changed);
}

void limiterPass(Platform& p) {
    presentIfChanged(p);
    p.backend.pumpEvents();
    Backend& b = p.backend;
    double now = b.monotonicMs();
    // On the first pass, or if the clock ran backwards, the schedule restarts at now without
    // waiting.
    if (!p.limiterStarted || now < p.limiterMark) {
        p.limiterStarted = true;
        p.limiterMark = now;
        return;
    }
    const double due = p.limiterMark + kPeriodMs;
    while (now < due) {
        const double remaining = due - now;
        // Near the deadline a single sleep covers the rest, but never less than 1 ms.
        if (remaining < 10.0) {
            b.sleepMs(std::max(1.0, remaining));
        } else {
            b.sleepMs(kSliceMs);
            b.pumpEvents();
        }
        now = b.monotonicMs();
    }
    // Mark 0, woken at 40 ms: 40 <= 48.67, so the mark moves only to 16.67 and the next passes
    // catch up; woken at 60 ms, the mark jumps to 60.
    if (now - p.limiterMark <= kPeriodMs + kSlackMs) {
        p.limiterMark += kPeriodMs;
    } else {
        p.limiterMark = now;
    }
}

void waitSeconds(Platform& p, double seconds) {
    const double start = p.backend.monotonicMs();
    while (p.backend.monotonicMs() - start < seconds * 1000.0) limiterPass(p);
}

}  // namespace quarlton
