#pragma once

#include <algorithm>

namespace quarlton {

// When the queued tones will have finished, on the monotonic clock. Both
// backends keep time this way, so the game's waits do not depend on
// whether a sound device is open.
class ToneQueueClock {
public:
    void add(double nowMs, double seconds) { endMs_ = std::max(endMs_, nowMs) + seconds * 1000.0; }
    double queuedSeconds(double nowMs) const { return std::max(0.0, (endMs_ - nowMs) / 1000.0); }

private:
    double endMs_ = 0;
};

}  // namespace quarlton
