/*
 * Switches the game between a wide 960x540 canvas and a classic 640x480 canvas, and keeps the
 * coordinates that depend on that choice. GFXINIT copies one of two fixed layouts into the
 * Platform and opens the window, and then FITWINDOW scales the window to the desktop. SETVIEW and
 * the LOCATE and CELL helpers then map game rows and columns into that layout. They shift by the
 * wide layout's offsets, which the classic layout sets to zero.
 */
#include "platform/layout.h"

#include <algorithm>

#include "platform/basic_math.h"
#include "platform/draw.h"
#include "platform/input.h"

namespace quarlton {

namespace {

struct Layout {
    int16_t width, height, rows, columns;
    int16_t VC, VR, FX0, FY0, HUDC, HX, HW, HBOT, IXP, IXC, SXP, SYP, SXC, SYR;
};

constexpr Layout kWide{960, 540, 33, 120, 40, 20, 16, 30, 85, 98, 34, 33, 64, 8, 160, 32, 20, 2};
constexpr Layout kClassic{640, 480, 30, 80, 32, 18, 16, 24, 69, 70, 10, 30, 0, 0, 0, 0, 0, 0};

constexpr unsigned kNoZOrderNoActivate = 4 | 16;

}  // namespace

void GFXINIT(Platform& p, int16_t wideFlag) {
    p.WIDE = wideFlag;
    const Layout& l = p.WIDE != 0 ? kWide : kClassic;
    p.canvas.open(l.width, l.height);
    p.text.reset(l.rows, l.columns);
    p.VC = l.VC;
    p.VR = l.VR;
    p.FX0 = l.FX0;
    p.FY0 = l.FY0;
    p.HUDC = l.HUDC;
    p.HX = l.HX;
    p.HW = l.HW;
    p.HBOT = l.HBOT;
    p.IXP = l.IXP;
    p.IXC = l.IXC;
    p.SXP = l.SXP;
    p.SYP = l.SYP;
    p.SXC = l.SXC;
    p.SYR = l.SYR;
    // Full screen (square pixels, no smoothing) and Alt+Enter are the backend's.
    p.backend.openWindow(l.width, l.height, "Quarlton");
    presentIfChanged(p);
    FITWINDOW(p);
}

void FITWINDOW(Platform& p) {
    int dw = 0, dh = 0;
    if (!p.backend.desktopSize(dw, dh)) return;
    const int w = p.canvas.width(), h = p.canvas.height();
    if (w <= 0 || h <= 0) return;
    // This is the largest whole scale that fits in 90% of the desktop. On 1920x1080, 640x480 gives
    // min(2, 2) = 2, while 960x540 gives 1, so that window keeps its size.
    const int s = std::min(9 * dw / 10 / w, 9 * dh / 10 / h);
    if (s < 2) return;
    // Give the window a moment to appear before it is measured.
    waitSeconds(p, 0.1);
    const uintptr_t handle = p.backend.windowHandle();
    if (handle == 0) return;
    WinRect outer, client;
    const int gotOuter = p.backend.getWindowRect(handle, outer);
    const int gotClient = p.backend.getClientRect(handle, client);
    if (gotOuter == 0 || gotClient == 0) return;
    // Adds the frame (outer less client) to the scaled size. With s=2 and a 16x39 frame, 1280x960
    // becomes 1296x999, centred at (312, 40) on 1920x1080.
    const int fw = w * s + (outer.right - outer.left) - (client.right - client.left);
    const int fh = h * s + (outer.bottom - outer.top) - (client.bottom - client.top);
    p.backend.setWindowPos(handle, (dw - fw) / 2, (dh - fh) / 2, fw, fh, kNoZOrderNoActivate);
}

void SETVIEW(Platform& p, int16_t kind) {
    p.VIEWKIND = kind;
    // The classic layout has IXP and SXP set to zero, so there both views fall back to the whole
    // canvas.
    if (kind == VIEW_INTERIOR && p.IXP != 0) {
        p.canvas.setViewport(p.IXP, 0, p.IXP + 639, 479);
    } else if (kind == VIEW_PAGE && p.SXP != 0) {
        p.canvas.setViewport(p.SXP, p.SYP, p.SXP + 639, p.SYP + 479);
    } else {
        p.canvas.clearViewport();
    }
}

void VIEWNONE(Platform& p) { SETVIEW(p, VIEW_MINE); }

void INTERIORBEGIN(Platform& p) {
    p.canvas.clearViewport();
    if (p.WIDE != 0) {
        // Clears to colour 0 a box of VC by VR cells, each 16x24 pixels. In the classic layout
        // this same formula gives the literal 16,24..527,455.
        drawFilledBox(p.canvas, p.FX0, p.FY0, p.FX0 + 16 * p.VC - 1, p.FY0 + 24 * p.VR - 1, 0);
    } else {
        drawFilledBox(p.canvas, 16, 24, 527, 455, 0);
    }
    SETVIEW(p, VIEW_INTERIOR);
}

void SCENEBEGIN(Platform& p) {
    p.canvas.clearViewport();
    p.text.clear();
    SETVIEW(p, VIEW_PAGE);
}

void LOCATEI(Platform& p, float row, float column) {
    const float c = column + static_cast<float>(p.IXC);
    p.text.locate(toInt16(row), toInt16(c));
}

void LOCATES(Platform& p, float row, float column) {
    const float r = row + static_cast<float>(p.SYR);
    const float c = column + static_cast<float>(p.SXC);
    p.text.locate(toInt16(r), toInt16(c));
}

float VIEWOFFX(const Platform& p) {
    // Only the classic layout scrolls sideways by OFFX, while CELLY applies OFFY in both layouts.
    if (p.WIDE != 0 || p.OFFX == nullptr) return 0;
    return *p.OFFX;
}

float CELLX(const Platform& p, float column) {
    return (column - VIEWOFFX(p) - 1.0f) * 16.0f + static_cast<float>(p.FX0);
}

float CELLY(const Platform& p, float row) {
    const float offY = p.OFFY != nullptr ? *p.OFFY : 0.0f;
    return (row - offY - 1.0f) * 24.0f + static_cast<float>(p.FY0);
}

}  // namespace quarlton
