#pragma once

#include <string>

#include "platform/platform.h"

namespace quarlton {

// The data folder, the sprite library and sprite drawing.
void INITDATADIR(Platform& p);
std::string DATAPATH(const Platform& p, const std::string& name);
void LOADSPRITES(Platform& p);
void PUTSPR(Platform& p, float sprite, float x, float y);
void PUTABS(Platform& p, float sprite, float x, float y);
void PUTCELL(Platform& p, float column, float row);

}  // namespace quarlton
