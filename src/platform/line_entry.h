#pragma once

#include <string>

#include "platform/platform.h"

namespace quarlton {

// One line of text typed at the cursor, or spelled on the controller's wheel.
std::string LINEIN(Platform& p);

}  // namespace quarlton
