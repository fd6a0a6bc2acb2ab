/*
 * Music plays nothing; the queue length comes from the backend.
 */
#include "platform/music.h"
namespace quarlton {
void PLAYMUSIC(Platform&, const std::string&) {}
double MUSICQUEUED(Platform& p) { return p.backend.queuedSeconds(); }
}  // namespace quarlton
