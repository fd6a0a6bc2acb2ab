#include "platform/read_number.h"

#include <cctype>
#include <cstdlib>

namespace quarlton {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double readNumber(std::string_view text) {
    // Gather the accepted characters without blanks, then convert them.
    std::string number;
    enum class Stage { Sign, Whole, Fraction, ExponentSign, Exponent } stage = Stage::Sign;
    bool digits = false;
    for (char c : text) {
        if (c == ' ') continue;
        if (stage == Stage::Sign && (c == '+' || c == '-')) {
            number += c;
            stage = Stage::Whole;
        } else if ((stage == Stage::Sign || stage == Stage::Whole || stage == Stage::Fraction) &&
                   isDigit(c)) {
            number += c;
            digits = true;
            if (stage == Stage::Sign) stage = Stage::Whole;
        } else if ((stage == Stage::Sign || stage == Stage::Whole) && c == '.') {
            number += c;
            stage = Stage::Fraction;
        } else if ((stage == Stage::Whole || stage == Stage::Fraction) && digits &&
                   (c == 'e' || c == 'E' || c == 'd' || c == 'D')) {
            number += 'e';
            stage = Stage::ExponentSign;
        } else if (stage == Stage::ExponentSign && (c == '+' || c == '-')) {
            number += c;
            stage = Stage::Exponent;
        } else if ((stage == Stage::ExponentSign || stage == Stage::Exponent) && isDigit(c)) {
            number += c;
            stage = Stage::Exponent;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    // A dangling exponent ("1e", "1e-") stops before it; strtod does the same.
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace quarlton
