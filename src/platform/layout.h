/*
 * Declares the layout calls, each acting on a shared Platform: graphics setup with a wide flag,
 * fitting the window, choosing among the three ViewKind values, placing the cursor by row and
 * column, and float position queries.
 */
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace quarlton {

// Screen layouts, the window and the three view kinds.
enum ViewKind : int16_t { VIEW_MINE = 0, VIEW_INTERIOR = 1, VIEW_PAGE = 2 };

void GFXINIT(Platform& p, int16_t wideFlag);
void FITWINDOW(Platform& p);
// kind takes one of the ViewKind values.
void SETVIEW(Platform& p, int16_t kind);
void VIEWNONE(Platform& p);
void INTERIORBEGIN(Platform& p);
void SCENEBEGIN(Platform& p);
void LOCATEI(Platform& p, float row, float column);
void LOCATES(Platform& p, float row, float column);
float VIEWOFFX(const Platform& p);
float CELLX(const Platform& p, float column);
float CELLY(const Platform& p, float row);

}  // namespace quarlton
