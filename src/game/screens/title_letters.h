#pragma once

#include <vector>

namespace quarlton {

// The big outlined letters of the title page. Points are page pixels
// relative to the letter's left edge and the common baseline (y grows down,
// so the letter body has y <= 0, a tail may dip below the line).
struct LetterPoint {
    int x, y;
};

struct TitleLetter {
    int left;                                     // page x of the letter's origin
    std::vector<std::vector<LetterPoint>> loops;  // closed outlines
    std::vector<std::vector<LetterPoint>> cuts;   // open lines that split the body
    std::vector<LetterPoint> fills;               // one point inside each region, in fill order
    std::vector<LetterPoint> counters;            // holes that stay black
};

inline constexpr int kTitleBaseline = 176;

// "Quarlton", letter by letter.
const std::vector<TitleLetter>& titleLetters();

}  // namespace quarlton
