#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/fault.h"
#include "platform/sdl/quiet_error_output.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_controllers.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_video.h"
#include "platform/upper_case.h"

namespace quarlton {

namespace {

// Whether SDL's list of drivers (as in SDL_VIDEODRIVER: names between commas,
// in any case) names `driver`.
bool namesDriver(const char* list, const char* driver) {
    return list &&
           ("," + upperCase(list) + ",").find("," + upperCase(driver) + ",") != std::string::npos;
}

// SDL's drivers that draw into memory only. SDL falls back on them when it
// finds no display; the player would then wait for a window that never comes.
bool drawsOffScreen(const char* driver) {
    return driver &&
           (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// The displays the environment names for SDL's drivers, in the order SDL
// tries them ("" when it names none). SDL has tried them all by the time it
// falls back on drawing off screen.
std::string namedDisplays() {
    static constexpr const char* kNamedDisplays[][2] = {{"x11", "DISPLAY"},
                                                        {"wayland", "WAYLAND_DISPLAY"}};
    std::string names;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        for (const auto& [driver, variable] : kNamedDisplays) {
            const char* name = SDL_getenv(variable);
            if (SDL_strcasecmp(SDL_GetVideoDriver(i), driver) != 0 || !name || !*name) continue;
            if (!names.empty()) names += " or ";
            names += name;
        }
    }
    return names;
}

}  // namespace

// SDL itself: video is required, sound and controllers are welcome.
class SdlSystem {
public:
    SdlSystem() {
        const QuietErrorOutput quiet;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw Fault(std::string("Cannot start the video: ") + SDL_GetError(), true);
        const char* driver = SDL_GetCurrentVideoDriver();
        if (drawsOffScreen(driver) && !namesDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver)) {
            const std::string displays = namedDisplays();
            SDL_Quit();
            if (!displays.empty())
                throw Fault("Cannot open the window: cannot reach display " + displays, true);
            throw Fault(
                "Cannot open the window: no display (set DISPLAY, or SDL_VIDEODRIVER=dummy for a "
                "run without one)",
                true);
        }
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        // Controllers are brought up to date when the game reads them.
        SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    ~SdlSystem() { SDL_Quit(); }
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;
};

SdlBackend::SdlBackend()
    : system_(std::make_unique<SdlSystem>()),
      audio_(std::make_unique<SdlAudio>()),
      controllers_(std::make_unique<SdlControllers>()),
      keyboard_(std::make_unique<SdlKeyboard>()),
      video_(std::make_unique<SdlVideo>()),
      clockStart_(SDL_GetPerformanceCounter()),
      clockFrequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

SdlBackend::~SdlBackend() = default;

std::string SdlBackend::programFolder() {
    // SDL asks the system (/proc/self/exe, GetModuleFileName), so a program
    // started through PATH or a symbolic link still knows where it lies.
    char* folder = SDL_GetBasePath();
    if (!folder) return {};
    std::string result = folder;
    SDL_free(folder);
    return result;
}

// --- Window and picture -----------------------------------------------------

void SdlBackend::openWindow(int width, int height, const std::string& caption) {
    video_->open(width, height, caption);
    SDL_StartTextInput();
}

void SdlBackend::present(const Image& picture, const ChangedArea& changed) {
    video_->present(picture, changed);
}

void SdlBackend::pumpEvents() {
    // Waiting loops ask several times a pass; once every few milliseconds is
    // enough for the window and keeps an idle game cheap.
    double now = monotonicMs();
    if (pumped_ && now - lastPumpMs_ < kPumpIntervalMs) return;
    pumped_ = true;
    lastPumpMs_ = now;
    audio_->pauseWhenQuiet();

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                throw ProgramEnd{0};
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        throw ProgramEnd{0};
                    default:
                        video_->onWindowEvent(event.window);
                        break;
                }
                break;
            case SDL_KEYDOWN: {
                SDL_Keycode sym = event.key.keysym.sym;
                bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
                // Alt+Enter switches full screen, as on other ports; the game never sees it.
                if (enter && (event.key.keysym.mod & KMOD_ALT)) {
                    if (!event.key.repeat) video_->toggleFullScreen();
                } else {
                    keyboard_->onKeyDown(event.key);
                }
                break;
            }
            case SDL_KEYUP:
                keyboard_->onKeyUp(event.key);
                break;
            case SDL_TEXTINPUT:
                keyboard_->onTextInput(event.text.text);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                controllers_->onAdded(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                controllers_->onRemoved(event.cdevice.which);
                break;
            case SDL_RENDER_TARGETS_RESET:
                video_->onRenderReset(false);
                break;
            case SDL_RENDER_DEVICE_RESET:
                video_->onRenderReset(true);
                break;
            default:
                break;
        }
    }
}

// --- Window placement -------------------------------------------------------

bool SdlBackend::desktopSize(int& width, int& height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

// SDL keeps the focus flag from the focus events it handles while pumping.
bool SdlBackend::hasFocus() {
    return video_->isOpen() && (SDL_GetWindowFlags(video_->window()) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

uintptr_t SdlBackend::windowHandle() { return reinterpret_cast<uintptr_t>(video_->window()); }

bool SdlBackend::owns(uintptr_t handle) const {
    return handle != 0 && handle == reinterpret_cast<uintptr_t>(video_->window());
}

SdlBackend::Borders SdlBackend::borders() const {
    Borders b;
    // Without a window manager there is no frame, and SDL says so by failing.
    if (SDL_GetWindowBordersSize(video_->window(), &b.top, &b.left, &b.bottom, &b.right) != 0)
        b = Borders{};
    return b;
}

int SdlBackend::getWindowRect(uintptr_t handle, WinRect& rect) {
    if (!owns(handle)) return 0;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(video_->window(), &x, &y);
    SDL_GetWindowSize(video_->window(), &w, &h);
    Borders b = borders();
    rect = {x - b.left, y - b.top, x + w + b.right, y + h + b.bottom};
    return 1;
}

int SdlBackend::getClientRect(uintptr_t handle, WinRect& rect) {
    if (!owns(handle)) return 0;
    int w = 0, h = 0;
    SDL_GetWindowSize(video_->window(), &w, &h);
    rect = {0, 0, w, h};
    return 1;
}

int SdlBackend::setWindowPos(uintptr_t handle, int x, int y, int width, int height,
                             unsigned /*flags: SDL never raises or activates on a move*/) {
    if (!owns(handle) || video_->isFullScreen()) return 0;
    Borders b = borders();
    int clientW = width - b.left - b.right;
    int clientH = height - b.top - b.bottom;
    if (clientW <= 0 || clientH <= 0) return 0;
    video_->noteClientSize(clientW, clientH);
    SDL_SetWindowSize(video_->window(), clientW, clientH);
    SDL_SetWindowPosition(video_->window(), x + b.left, y + b.top);
    return 1;
}

// --- Keyboard and controllers -----------------------------------------------

std::string SdlBackend::readKey() { return keyboard_->next(); }

bool SdlBackend::padRead(int slot, PadState& state) { return controllers_->read(slot, state); }

// --- Clocks -----------------------------------------------------------------

double SdlBackend::monotonicMs() {
    return static_cast<double>(SDL_GetPerformanceCounter() - clockStart_) * 1000.0 /
           clockFrequency_;
}

double SdlBackend::secondsSinceMidnight() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto whole = floor<seconds>(now);
    time_t t = system_clock::to_time_t(whole);
    // The controller asks every pass; the local time is worked out once a second.
    if (t != localSecond_) {
        const std::tm local = localTimeOf(t);
        localSecond_ = t;
        localWholeSeconds_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    }
    double ms = static_cast<double>(duration_cast<milliseconds>(now - whole).count());
    return localWholeSeconds_ + ms / 1000.0;
}

void SdlBackend::sleepMs(double ms) {
    SDL_Delay(static_cast<Uint32>(std::max(1.0, std::ceil(ms))));
}

// --- Sound ------------------------------------------------------------------

void SdlBackend::queueTone(double hz, double seconds) {
    toneClock_.add(monotonicMs(), seconds);
    audio_->queueTone(hz, seconds);
}

double SdlBackend::queuedSeconds() { return toneClock_.queuedSeconds(monotonicMs()); }

void SdlBackend::beep() { audio_->beep(); }

// --- Fault report -----------------------------------------------------------

void SdlBackend::showFault(const std::string& title, const std::string& text) {
    if (!video_->isOpen()) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || drawsOffScreen(driver)) return;
    // SDL turns Ctrl+C and SIGTERM into a quit event, which nobody reads
    // while the box waits for its button: a `timeout` would never end it.
    letSignalsEndTheFaultBox();
    // A quit asked for before that (by a signal or the window's close button)
    // already says the player wants no box.
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) return;
    video_->leaveFullScreen();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), video_->window());
}

}  // namespace quarlton
