/*
 * Plays the part of a window, keyboard, controller, clock and sound device by recording each call
 * in public fields that a test reads afterwards. The window rectangles follow openWindow and
 * setWindowPos, and each keeps the outer size equal to the client size plus the frame. The clock
 * moves only through sleepMs or advanceMs, and secondsSinceMidnight and queuedSeconds are both
 * worked out from it.
 */
#include "platform/headless_backend.h"

#include <algorithm>
#include <cmath>

namespace quarlton {

void HeadlessBackend::openWindow(int width, int height, const std::string& title) {
    windowOpen = true;
    caption = title;
    client = {0, 0, width, height};
    // The outer rectangle starts at (100,100) and is the client size plus the frame, so a 640x480
    // window gives {100,100,756,619}.
    outer = {100, 100, 100 + width + frameWidth, 100 + height + frameHeight};
}

void HeadlessBackend::present(const Image& picture, const ChangedArea& changed) {
    ++presents;
    lastChanged = changed;
    if (window.w != picture.w || window.h != picture.h) {
        window = Image(picture.w, picture.h);
        std::fill(window.px.begin(), window.px.end(), kNoColour);
    }
    for (const PixelRect& r : changed) {
        // Each rectangle is clipped to the picture, so x -5..10 on an 8-wide picture copies
        // columns 0..7 of each row, and a rectangle wholly outside the picture copies nothing.
        const int x1 = std::max(r.x1, 0), x2 = std::min(r.x2, picture.w - 1);
        for (int y = std::max(r.y1, 0); y <= std::min(r.y2, picture.h - 1) && x1 <= x2; ++y)
            std::copy_n(&picture.px[static_cast<size_t>(y) * picture.w + x1], x2 - x1 + 1,
                        &window.px[static_cast<size_t>(y) * window.w + x1]);
    }
}

bool HeadlessBackend::desktopSize(int& width, int& height) {
    width = desktopWidth;
    height = desktopHeight;
    return true;
}

int HeadlessBackend::getWindowRect(uintptr_t h, WinRect& rect) {
    if (h == 0 || !windowOpen) return 0;
    rect = outer;
    return 1;
}

int HeadlessBackend::getClientRect(uintptr_t h, WinRect& rect) {
    if (h == 0 || !windowOpen) return 0;
    rect = client;
    return 1;
}

int HeadlessBackend::setWindowPos(uintptr_t h, int x, int y, int width, int height,
                                  unsigned flags) {
    if (h == 0 || !windowOpen) return 0;
    moves.push_back({x, y, width, height, flags});
    outer = {x, y, x + width, y + height};
    // This is the reverse of openWindow: the client area is the new outer size less the frame.
    client = {0, 0, width - frameWidth, height - frameHeight};
    return 1;
}

std::string HeadlessBackend::readKey() {
    if (keys.empty()) return "";
    std::string key = keys.front();
    keys.pop_front();
    return key;
}

bool HeadlessBackend::padRead(int slot, PadState& state) {
    if (slot < 0 || slot > 3 || !pads[slot]) return false;
    state = *pads[slot];
    return true;
}

double HeadlessBackend::secondsSinceMidnight() {
    // The time wraps at one day, so with the default noon start, 43,200,000 ms later gives 0.
    return std::fmod(startOfDaySeconds + nowMs / 1000.0, 86400.0);
}

void HeadlessBackend::sleepMs(double ms) {
    if (ms <= 0) return;
    nowMs += ms;
    totalSleptMs += ms;
}

void HeadlessBackend::queueTone(double hz, double seconds) {
    tones.push_back({hz, seconds, nowMs, false});
    toneClock.add(nowMs, seconds);
}

void HeadlessBackend::beep() { tones.push_back({900, 0.5, nowMs, true}); }

void HeadlessBackend::showFault(const std::string& title, const std::string& text) {
    faults.push_back(title + ": " + text);
}

}  // namespace quarlton
