#pragma once

#include <string>
#include <string_view>

namespace quarlton {

// Upper case for the ASCII letters only: keys, script items and the command
// line are read the same whatever the locale.
inline char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upperCase(c);
    return out;
}

}  // namespace quarlton
