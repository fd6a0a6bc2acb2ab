#pragma once

#include <cstdint>

namespace quarlton {

// The 8x16 code page 437 text font: 16 rows per code, bit 7 the leftmost pixel.
extern const uint8_t kFontCp437[256][16];

}  // namespace quarlton
