#include "platform/platform.h"

#include <cmath>
#include <cstdlib>

#include "platform/fault.h"

namespace quarlton {

namespace {
int cellIndex(double column, double row) {
    long c = std::lrint(column);
    long r = std::lrint(row);
    if (c < 0 || c >= MapGrid::kColumns || r < 0 || r >= MapGrid::kRows)
        throw Fault("Subscript out of range");
    return static_cast<int>(r * MapGrid::kColumns + c);
}
}  // namespace

int16_t& MapGrid::operator()(double column, double row) { return cells[cellIndex(column, row)]; }
int16_t MapGrid::operator()(double column, double row) const {
    return cells[cellIndex(column, row)];
}

std::string Platform::defaultEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

}  // namespace quarlton
