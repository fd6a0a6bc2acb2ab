#include "platform/sdl/sdl_video.h"

#include <algorithm>
#include <cmath>

#include "platform/fault.h"

namespace quarlton {

void SdlVideo::open(int width, int height, const std::string& caption) {
    width_ = width;
    height_ = height;
    // Nearest neighbour: enlarged pixels stay sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    window_.reset(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE));
    if (!window_) throw Fault(std::string("Cannot open the window: ") + SDL_GetError(), true);
    SDL_SetWindowMinimumSize(window_.get(), width / 2, height / 2);

    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) throw Fault(std::string("Cannot draw in the window: ") + SDL_GetError(), true);
    SDL_RenderSetLogicalSize(renderer_.get(), width, height);

    argb_.assign(static_cast<size_t>(width) * height, 0xFF000000u);
    createTexture();
    SDL_GetWindowSize(window_.get(), &clientW_, &clientH_);
    redraw();
}

void SdlVideo::createTexture() {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width_, height_));
    if (!texture_) throw Fault(std::string("Cannot draw in the window: ") + SDL_GetError(), true);
    upload({0, 0, width_ - 1, height_ - 1});
}

void SdlVideo::upload(const PixelRect& area) {
    const SDL_Rect rect{area.x1, area.y1, area.width(), area.height()};
    const uint32_t* first = argb_.data() + static_cast<size_t>(area.y1) * width_ + area.x1;
    SDL_UpdateTexture(texture_.get(), &rect, first, width_ * 4);
    lastUpload_ = area;
    uploadedPixels_ += static_cast<uint64_t>(rect.w) * rect.h;
}

void SdlVideo::present(const Image& picture, const ChangedArea& changed) {
    if (!window_) return;
    ++presents_;
    if (picture.w != width_ || picture.h != height_) {
        width_ = picture.w;
        height_ = picture.h;
        argb_.resize(picture.px.size());
        SDL_RenderSetLogicalSize(renderer_.get(), width_, height_);
        convert(picture, {0, 0, width_ - 1, height_ - 1});
        createTexture();
    } else {
        for (const PixelRect& area : changed) {
            convert(picture, area);
            upload(area);
        }
    }
    redraw();
}

void SdlVideo::convert(const Image& picture, const PixelRect& area) {
    for (int y = area.y1; y <= area.y2; ++y) {
        const size_t row = static_cast<size_t>(y) * width_;
        for (int x = area.x1; x <= area.x2; ++x)
            argb_[row + x] = 0xFF000000u | kPalette[picture.px[row + x] & 15];
    }
}

void SdlVideo::redraw() {
    if (!renderer_) return;
    SDL_Renderer* r = renderer_.get();
    // Full screen uses whole enlargements when the screen allows 2 or more,
    // so every picture pixel becomes the same square block.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r, &outW, &outH);
    bool whole = isFullScreen() && outW / width_ >= 2 && outH / height_ >= 2;
    SDL_RenderSetIntegerScale(r, whole ? SDL_TRUE : SDL_FALSE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(r);
}

bool SdlVideo::isFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlVideo::toggleFullScreen() {
    if (!window_) return;
    if (isFullScreen()) {
        leaveFullScreen();
    } else {
        windowedW_ = clientW_;
        windowedH_ = clientH_;
        SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        // SDL takes the screen's size for granted; with no window manager to
        // grant it (a bare X server), only a corner of the picture would show.
        if (!fullScreenGranted(window_.get())) leaveFullScreen();
    }
    redraw();
}

void SdlVideo::leaveFullScreen() {
    if (!isFullScreen()) return;
    SDL_Rect screen{};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_.get())), &screen);
    SDL_SetWindowFullscreen(window_.get(), 0);
    // The full-screen size may still be reported after this; it must not be
    // taken for a resize by the user.
    fullW_ = screen.w;
    fullH_ = screen.h;
    settling_ = true;
    if (windowedW_ > 0 && windowedH_ > 0) {
        noteClientSize(windowedW_, windowedH_);
        SDL_SetWindowSize(window_.get(), windowedW_, windowedH_);
    }
}

void SdlVideo::noteClientSize(int width, int height) {
    clientW_ = width;
    clientH_ = height;
}

void SdlVideo::keepProportions(int width, int height) {
    Uint32 flags = SDL_GetWindowFlags(window_.get());
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
    if (settling_) {
        if (width == fullW_ && height == fullH_) return;
        settling_ = false;
    }
    // Follow the side the user dragged; the other one follows it.
    int w = width, h = height;
    if (width != clientW_)
        h = static_cast<int>(std::lround(static_cast<double>(width) * height_ / width_));
    else
        w = static_cast<int>(std::lround(static_cast<double>(height) * width_ / height_));
    noteClientSize(w, h);
    if (w != width || h != height) SDL_SetWindowSize(window_.get(), w, h);
}

void SdlVideo::onWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            keepProportions(event.data1, event.data2);
            redraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            redraw();
            break;
        default:
            break;
    }
}

void SdlVideo::onRenderReset(bool deviceLost) {
    if (!renderer_) return;
    if (deviceLost) createTexture();
    redraw();
}

}  // namespace quarlton
