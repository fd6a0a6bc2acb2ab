#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quarlton {

// Map rows 1-5 (sky, town and ground crust), 40 tile codes a row.
extern const std::array<int16_t, 200> kSurfaceRows;

// The wedding tune: 18 music strings, played after "MBL16T155".
extern const std::array<std::string_view, 18> kWeddingTune;
// Rumours told after a night at the saloon.
extern const std::array<std::string_view, 10> kNightRumours;
// Rumours and hints told after a brew at the bar.
extern const std::array<std::string_view, 27> kBarRumours;

}  // namespace quarlton
