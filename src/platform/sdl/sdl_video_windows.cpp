#include "platform/sdl/sdl_video.h"

namespace quarlton {

// Windows tells SDL the size it gave the window before the call that asked returns.
bool fullScreenGranted(SDL_Window*) { return true; }

}  // namespace quarlton
