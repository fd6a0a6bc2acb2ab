#pragma once

#include <string>

#include "platform/image.h"

namespace quarlton {

// Writes the picture as an opaque RGB PNG file the way every file of the
// game is replaced (GameFile::replace), so a half-written file never stands under
// the name. Returns false and leaves any old file alone when it cannot be
// written.
bool writePng(const Image& picture, const std::string& path);

}  // namespace quarlton
