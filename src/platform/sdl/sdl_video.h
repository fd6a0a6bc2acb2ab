#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/changed_area.h"
#include "platform/image.h"
#include "platform/sdl/sdl_handles.h"

namespace quarlton {

// Whether the window surely got the size SDL took for granted on entering
// full screen (sdl_video_posix.cpp, sdl_video_windows.cpp).
bool fullScreenGranted(SDL_Window* window);

// The window and its picture. The picture is kept, so the window can be
// redrawn after it was uncovered or resized without the game's help.
class SdlVideo {
public:
    void open(int width, int height, const std::string& caption);
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }

    // Converts and uploads only `changed`; the rest of the picture is kept.
    void present(const Image& picture, const ChangedArea& changed);
    void redraw();
    void toggleFullScreen();
    bool isFullScreen() const;
    void leaveFullScreen();

    // Window events; keeps the client area in the picture's proportions.
    void onWindowEvent(const SDL_WindowEvent& event);
    void onRenderReset(bool deviceLost);

    // What the uploads to the window cost: the last rectangle, the pixels in
    // all, and the presents they came from.
    PixelRect lastUpload() const { return lastUpload_; }
    uint64_t uploadedPixels() const { return uploadedPixels_; }
    uint64_t presents() const { return presents_; }

    // Client size as the window manager last reported it; a move of our own
    // updates it so that the echo of that move is not corrected again.
    void noteClientSize(int width, int height);

private:
    void createTexture();
    void convert(const Image& picture, const PixelRect& area);
    void upload(const PixelRect& area);
    void keepProportions(int width, int height);

    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> renderer_;
    SdlPtr<SDL_Texture> texture_;
    int width_ = 0, height_ = 0;         // the picture
    int clientW_ = 0, clientH_ = 0;      // the client area last seen
    int windowedW_ = 0, windowedH_ = 0;  // the client area before full screen
    int fullW_ = 0, fullH_ = 0;          // the screen just left
    bool settling_ = false;              // full screen just left
    std::vector<uint32_t> argb_;         // the picture in window colours
    PixelRect lastUpload_;
    uint64_t uploadedPixels_ = 0;
    uint64_t presents_ = 0;
};

}  // namespace quarlton
