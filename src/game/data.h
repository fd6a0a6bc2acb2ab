#pragma once

#include <array>
#include <cstdint>

namespace quarlton {

// Map rows 1-5 (sky, town and ground crust), 40 tile codes a row.
extern const std::array<int16_t, 200> D_0A96;

}  // namespace quarlton
