#include <time.h>

#include "platform/sdl/sdl_backend.h"

namespace quarlton {

std::tm localTimeOf(std::time_t moment) {
    std::tm local{};
    localtime_s(&local, &moment);  // the arguments the other way round from localtime_r
    return local;
}

}  // namespace quarlton
