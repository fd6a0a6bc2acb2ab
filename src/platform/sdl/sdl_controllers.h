#pragma once

#include <SDL.h>

#include <array>

#include "platform/backend.h"
#include "platform/sdl/sdl_handles.h"

namespace quarlton {

// Up to four game controllers in fixed slots 0-3, like XInput: a controller
// keeps its slot while connected, and a new one takes the lowest free slot.
//
// SDL looks at the controllers only when the game reads them, not at every
// look at the window's events: a game that waits for a key without a
// controller in use then leaves them alone between its searches.
class SdlControllers {
public:
    SdlControllers();
    void onAdded(int deviceIndex);
    void onRemoved(SDL_JoystickID instance);
    // Brings the controllers and their slots up to date, then reads one.
    bool read(int slot, PadState& state);

private:
    void update();
    std::array<SdlPtr<SDL_GameController>, 4> slots_;
};

}  // namespace quarlton
