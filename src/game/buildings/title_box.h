#pragma once

#include <array>
#include <string>

namespace quarlton {

// The double-lined box around a building page's title, 21 cells inside.
inline constexpr int kTitleBoxInside = 21;

// The top (201 ... 187) or bottom (200 ... 188) line of the box.
inline std::string titleBoxEdge(char left, char right) {
    return std::string(1, left) + std::string(kTitleBoxInside, '\xCD') + std::string(1, right);
}
inline std::string titleBoxTop() { return titleBoxEdge('\xC9', '\xBB'); }
inline std::string titleBoxBottom() { return titleBoxEdge('\xC8', '\xBC'); }

// The three lines of a double-lined box that fits `title` exactly.
inline std::array<std::string, 3> titleBoxLines(const std::string& title) {
    const std::string bar(title.size(), '\xCD');
    return {"\xC9" + bar + "\xBB", "\xBA" + title + "\xBA", "\xC8" + bar + "\xBC"};
}

}  // namespace quarlton
