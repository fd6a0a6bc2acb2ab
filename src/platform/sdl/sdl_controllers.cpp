#include "platform/sdl/sdl_controllers.h"

#include <algorithm>
#include <utility>

namespace quarlton {

namespace {

struct ButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};

// The button word in XInput's layout.
constexpr ButtonBit kButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
    {SDL_CONTROLLER_BUTTON_START, 0x0010},
    {SDL_CONTROLLER_BUTTON_BACK, 0x0020},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
    {SDL_CONTROLLER_BUTTON_A, 0x1000},
    {SDL_CONTROLLER_BUTTON_B, 0x2000},
    {SDL_CONTROLLER_BUTTON_X, 0x4000},
    {SDL_CONTROLLER_BUTTON_Y, 0x8000},
};

SDL_JoystickID instanceOf(SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

}  // namespace

SdlControllers::SdlControllers() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) onAdded(i);
}

void SdlControllers::onAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // Already open: SDL also announces the controllers found at start.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const auto& pad : slots_)
        if (pad && instanceOf(pad.get()) == id) return;
    auto free = std::find(slots_.begin(), slots_.end(), nullptr);
    if (free == slots_.end()) return;
    free->reset(SDL_GameControllerOpen(deviceIndex));
}

void SdlControllers::onRemoved(SDL_JoystickID instance) {
    for (auto& pad : slots_)
        if (pad && instanceOf(pad.get()) == instance) pad.reset();
}

void SdlControllers::update() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    SDL_GameControllerUpdate();
    // Plugging in and out is taken at once, so the slot read below is current.
    SDL_Event events[8];
    int count = 0;
    while ((count = SDL_PeepEvents(events, 8, SDL_GETEVENT, SDL_CONTROLLERDEVICEADDED,
                                   SDL_CONTROLLERDEVICEREMOVED)) > 0) {
        for (int i = 0; i < count; ++i) {
            if (events[i].type == SDL_CONTROLLERDEVICEADDED) onAdded(events[i].cdevice.which);
            if (events[i].type == SDL_CONTROLLERDEVICEREMOVED) onRemoved(events[i].cdevice.which);
        }
    }
}

bool SdlControllers::read(int slot, PadState& state) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return false;
    update();
    SDL_GameController* pad = slots_[slot].get();
    if (!pad || !SDL_GameControllerGetAttached(pad)) return false;

    state.buttons = 0;
    for (const auto& [button, bit] : kButtonBits)
        if (SDL_GameControllerGetButton(pad, button)) state.buttons |= bit;

    int trigger = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    trigger = std::clamp(trigger, 0, 32767);
    state.rightTrigger = static_cast<uint8_t>((trigger * 255 + 16383) / 32767);

    // SDL counts the stick's y downwards; the game wants it upwards.
    int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    state.lx = static_cast<int16_t>(x);
    state.ly = static_cast<int16_t>(std::clamp(-y, -32768, 32767));
    return true;
}

}  // namespace quarlton
