#pragma once

#include <SDL.h>

#include <memory>

namespace quarlton {

// Owning pointers for SDL objects, so every one is released exactly once.
struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

}  // namespace quarlton
