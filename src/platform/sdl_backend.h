#pragma once

#include "platform/headless_backend.h"

namespace quarlton {
// Placeholder until the SDL backend lands.
class SdlBackend : public HeadlessBackend {};
}  // namespace quarlton
