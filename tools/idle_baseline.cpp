// A bare SDL loop to weigh the game's idle wait against: a window of the
// game's size that presents its picture only when it changed (at the start,
// after an expose or a resize), 60 passes a second.
//
// Usage: idle_baseline [--slices] [seconds]
//   Without --slices each pass sleeps once. With it, a pass sleeps as the
//   game's limiter does: in 9 ms slices, handling events in between, and the
//   last piece under 10 ms whole. Without seconds: until the window is closed.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 960, kHeight = 540;
constexpr double kPeriodMs = 1000.0 / 60.0;

bool running = true;
bool changed = true;

void handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) running = false;
        if (event.type == SDL_WINDOWEVENT) changed = true;
    }
}

double nowMs() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void sleepMs(double ms) { SDL_Delay(static_cast<Uint32>(std::max(1.0, std::ceil(ms)))); }

}  // namespace

int main(int argc, char** argv) {
    bool slices = false;
    double seconds = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--slices") == 0) {
            slices = true;
        } else {
            seconds = std::atof(argv[i]);
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "idle_baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Idle baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                         kHeight, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "idle_baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    std::vector<uint32_t> picture(static_cast<size_t>(kWidth) * kHeight, 0xFF0000AAu);
    SDL_UpdateTexture(texture, nullptr, picture.data(), kWidth * 4);

    const double start = nowMs();
    double mark = start;
    while (running) {
        handleEvents();
        if (changed) {
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            changed = false;
        }
        mark += kPeriodMs;
        double now = nowMs();
        if (slices) {
            while (now < mark) {
                if (mark - now < 10.0) {
                    sleepMs(mark - now);
                } else {
                    sleepMs(9.0);
                    handleEvents();
                }
                now = nowMs();
            }
        } else if (now < mark) {
            sleepMs(mark - now);
        }
        if (seconds > 0 && nowMs() - start >= seconds * 1000) running = false;
    }
    SDL_Quit();
    return 0;
}
