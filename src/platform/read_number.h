#pragma once

#include <string>
#include <string_view>

namespace quarlton {

// Reads a decimal number from the start of `text` the way the game's own
// number reading does: blanks anywhere are skipped, an optional sign, digits
// with an optional point and exponent (E or D); reading stops at the first
// character that cannot continue the number. No digits give 0.
double readNumber(std::string_view text);

}  // namespace quarlton
