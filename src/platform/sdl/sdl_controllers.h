#pragma once

#include <SDL.h>

#include <array>

#include "platform/backend.h"
#include "platform/sdl/sdl_handles.h"

namespace quarlton {

// Up to four game controllers in fixed slots 0-3, like XInput: a controller
// keeps its slot while connected, and a new one takes the lowest free slot.
class SdlControllers {
public:
    SdlControllers();
    void onAdded(int deviceIndex);
    void onRemoved(SDL_JoystickID instance);
    bool read(int slot, PadState& state) const;

private:
    std::array<SdlPtr<SDL_GameController>, 4> slots_;
};

}  // namespace quarlton
