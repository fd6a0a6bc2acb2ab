#pragma once

#include <string>

#include "platform/image.h"

namespace quarlton {

// Writes the picture as an opaque RGB PNG file (through a temporary file and
// a rename, so a half-written file never stands under the name). Returns
// false and leaves any old file alone when it cannot be written.
bool writePng(const Image& picture, const std::string& path);

}  // namespace quarlton
