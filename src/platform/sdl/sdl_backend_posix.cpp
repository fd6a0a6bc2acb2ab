#include <time.h>

#include "platform/sdl/sdl_backend.h"

namespace quarlton {

std::tm localTimeOf(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

}  // namespace quarlton
