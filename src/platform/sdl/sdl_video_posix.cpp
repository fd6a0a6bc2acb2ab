#include <SDL_syswm.h>

#include "platform/sdl/sdl_video.h"

namespace quarlton {

// Only on X11 does SDL take a size for granted that nobody gave the window, so
// the X server is asked for the real one. A window manager may grant it a
// little after SDL stopped waiting for it.
bool fullScreenGranted(SDL_Window* window) {
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    XWindowAttributes real;
    for (int waitedMs = 0;; waitedMs += 10) {
        if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &real)) return false;
        if (real.width == w && real.height == h) return true;
        if (waitedMs >= 250) return false;
        SDL_Delay(10);
    }
}

}  // namespace quarlton
