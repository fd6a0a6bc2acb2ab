#include "platform/sdl/quiet_error_output.h"

namespace quarlton {

// SDL's Windows display and sound drivers report through SDL_GetError alone:
// there is nothing to quiet.
QuietErrorOutput::QuietErrorOutput() = default;
QuietErrorOutput::~QuietErrorOutput() = default;

}  // namespace quarlton
