#pragma once

#include <string>

#include "platform/platform.h"

namespace quarlton {

// The music service: music strings of notes, octaves, lengths, tempo and
// articulation played on the tone queue's voice; settings carry over from
// one string to the next.
void PLAYMUSIC(Platform& p, const std::string& music);
// Seconds of music (and tones) still queued.
double MUSICQUEUED(Platform& p);

}  // namespace quarlton
