#include <time.h>

#include <csignal>

#include "platform/sdl/sdl_backend.h"

namespace quarlton {

std::tm localTimeOf(std::time_t moment) {
    std::tm local{};
    localtime_s(&local, &moment);  // the arguments the other way round from localtime_r
    return local;
}

// Windows shows the message box in the program's own process: whatever ends
// the program takes the box with it.
void letSignalsEndTheFaultBox() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace quarlton
